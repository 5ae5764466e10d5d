// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/pdfdocument.h"

#include <unistd.h>

#include <QFile>
#include <QPdfWriter>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <utility>

#include "qt/checkedoutput.h"
#include "qt/savefile.h"

namespace quillory::platform {
namespace {

constexpr int kPdfResolution = 1200;  // dots per inch, as a high-resolution QPrinter has

}  // namespace

std::optional<booklet::PrintFailure> PdfRefusal(const std::string& path, const std::string& book) {
  std::string refused = RefusedTarget(path, book);
  if (refused.empty()) return std::nullopt;
  booklet::PrintFailure failure;
  failure.kind = booklet::PrintFailure::Kind::kFileRefused;
  failure.device = QFile::decodeName(path.c_str()).toStdString();
  failure.reason = std::move(refused);
  return failure;
}

PdfDocument::PdfDocument() = default;
PdfDocument::~PdfDocument() = default;

QPagedPaintDevice* PdfDocument::Open(const QString& path, const QPageLayout& layout,
                                     const std::string& book, booklet::PrintFailure* failure) {
  // Nothing but a regular file is replaced by the PDF, and never the book printed.
  if (auto refused = PdfRefusal(QFile::encodeName(path).toStdString(), book)) {
    booklet::SetFailure(failure, std::move(*refused));
    return nullptr;
  }
  path_ = path;
  file_ = std::make_unique<QSaveFile>(path_);
  // The checked output below writes in large pieces; unbuffered, the file reports each
  // failure with its reason as it happens.
  if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    booklet::SetFailure(failure, FileFailure(path_, file_->errorString().toStdString()));
    file_.reset();
    return nullptr;
  }
  output_ = std::make_unique<CheckedOutput>(*file_);
  writer_ = std::make_unique<QPdfWriter>(output_.get());
  writer_->setResolution(kPdfResolution);
  writer_->setPageLayout(layout);
  return writer_.get();
}

std::optional<booklet::PrintFailure> PdfDocument::OutputFailure() const {
  // A PDF file that could not take a write cannot be written whole any more.
  if (output_ && !output_->failure().empty()) return FileFailure(path_, output_->failure());
  return std::nullopt;
}

bool PdfDocument::Close(bool painted, booklet::PrintFailure* failure) {
  // The writer goes first: it refers to the file.
  writer_.reset();
  const std::unique_ptr<CheckedOutput> output = std::move(output_);
  const std::unique_ptr<QSaveFile> file = std::move(file_);
  if (!painted) {
    file->cancelWriting();
    booklet::SetFailure(failure, FileFailure(path_, {}));
    return false;
  }
  // Nothing of a file that could not be written whole is left behind: the file is replaced
  // only once every byte reached the disk, which the sync confirms before the commit.
  std::string reason = output->Finish();
  if (reason.empty() && (file->error() != QFileDevice::NoError || !file->flush())) {
    reason = file->errorString().toStdString();
  }
  if (reason.empty() && ::fsync(file->handle()) != 0) reason = std::strerror(errno);
  if (reason.empty() && !file->commit()) reason = file->errorString().toStdString();
  if (!reason.empty()) {
    file->cancelWriting();
    booklet::SetFailure(failure, FileFailure(path_, reason));
    return false;
  }
  return true;
}

booklet::PrintFailure PdfDocument::FileFailure(const QString& path, std::string reason) {
  booklet::PrintFailure failure;
  failure.kind = booklet::PrintFailure::Kind::kFileFailed;
  failure.device = path.toStdString();
  failure.reason = std::move(reason);
  return failure;
}

}  // namespace quillory::platform
