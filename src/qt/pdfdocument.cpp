// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/pdfdocument.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QPdfWriter>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "qt/checkedoutput.h"
#include "qt/checkedwrite.h"
#include "qt/newfile.h"
#include "qt/savefile.h"

namespace quillory::qt {
namespace {

constexpr int kPdfResolution = 1200;  // dots per inch, as a high-resolution QPrinter has

std::string Reason(int code) { return std::strerror(code); }

}  // namespace

std::optional<booklet::PrintFailure> PdfRefusal(const std::string& path, const std::string& book) {
  std::string refused = RefusedTarget(path, book);
  std::error_code ignored;
  if (refused.empty() &&
      std::filesystem::is_symlink(std::filesystem::symlink_status(path, ignored))) {
    refused = QCoreApplication::translate("PdfDocument", "It is a symbolic link to %1.")
                  .arg(QFile::decodeName(std::filesystem::read_symlink(path, ignored).c_str()))
                  .toStdString();
  }
  if (refused.empty()) return std::nullopt;
  booklet::PrintFailure failure;
  failure.kind = booklet::PrintFailure::Kind::kFileRefused;
  failure.device = QFile::decodeName(path.c_str()).toStdString();
  failure.reason = std::move(refused);
  return failure;
}

PdfDocument::PdfDocument() = default;
PdfDocument::~PdfDocument() = default;

QPagedPaintDevice* PdfDocument::Open(const std::string& path, const QPageLayout& layout,
                                     const std::string& book, booklet::PrintFailure* failure) {
  if (!OpenOutput(path, book, failure)) return nullptr;
  writer_ = std::make_unique<QPdfWriter>(output_.get());
  writer_->setResolution(kPdfResolution);
  writer_->setPageLayout(layout);
  return writer_.get();
}

QIODevice* PdfDocument::OpenOutput(const std::string& path, const std::string& book,
                                   booklet::PrintFailure* failure) {
  // Nothing but a regular file is replaced by the PDF, never a link, and never the book printed.
  if (auto refused = PdfRefusal(path, book)) {
    booklet::SetFailure(failure, std::move(*refused));
    return nullptr;
  }
  target_ = path;
  path_ = QFile::decodeName(path.c_str());
  // A folder that is not there is said as that: no room on any disk would help.
  struct stat there {};
  if (::stat(FolderOf(path).c_str(), &there) != 0 && errno == ENOENT) {
    booklet::PrintFailure missing;
    missing.kind = booklet::PrintFailure::Kind::kNoFolder;
    missing.device = path_.toStdString();
    booklet::SetFailure(failure, std::move(missing));
    return nullptr;
  }
  struct stat old {};
  const bool replaces = ::stat(path.c_str(), &old) == 0;
  auto new_file = std::make_unique<NewFile>();
  if (!new_file->Open(path, false)) {
    booklet::SetFailure(failure, FileFailure(path_, Reason(errno)));
    return nullptr;
  }
  // Whoever could read the PDF printed before can read this one.
  if (replaces) ::fchmod(new_file->fd(), old.st_mode & 0777);
  auto file = std::make_unique<QFile>();
  // The checked output below writes in large pieces; unbuffered, the file reports each
  // failure with its reason as it happens.
  if (!file->open(new_file->fd(), QIODevice::WriteOnly | QIODevice::Unbuffered,
                  QFileDevice::DontCloseHandle)) {
    booklet::SetFailure(failure, FileFailure(path_, file->errorString().toStdString()));
    return nullptr;
  }
  new_file_ = std::move(new_file);
  file_ = std::move(file);
  output_ = std::make_unique<CheckedOutput>(*file_);
  return output_.get();
}

std::optional<booklet::PrintFailure> PdfDocument::OutputFailure() const {
  // A PDF file that could not take a write cannot be written whole any more.
  if (output_ && !output_->failure().empty()) return FileFailure(path_, output_->failure());
  return std::nullopt;
}

bool PdfDocument::Close(bool painted, booklet::PrintFailure* failure) {
  // The writer goes first: it refers to the output, which refers to the file; the new file goes
  // last, and with it whatever of it did not take the target's place.
  writer_.reset();
  const std::unique_ptr<NewFile> new_file = std::move(new_file_);
  const std::unique_ptr<QFile> file = std::move(file_);
  const std::unique_ptr<CheckedOutput> output = std::move(output_);
  if (!painted) {
    booklet::SetFailure(failure, FileFailure(path_, {}));
    return false;
  }
  // Nothing of a file that could not be written whole is left behind: the file is replaced
  // only once every byte reached the disk, which the sync confirms before the commit.
  std::string reason = output->Finish();
  if (reason.empty() && (file->error() != QFileDevice::NoError || !file->flush())) {
    reason = file->errorString().toStdString();
  }
  if (reason.empty() && ::fsync(new_file->fd()) != 0) reason = Reason(errno);
  if (reason.empty() && !new_file->Commit(target_)) reason = Reason(errno);
  if (!reason.empty()) {
    booklet::SetFailure(failure, FileFailure(path_, reason));
    return false;
  }
  SyncFolder(FolderOf(target_));
  RemoveLeftovers(target_);
  return true;
}

booklet::PrintFailure PdfDocument::FileFailure(const QString& path, std::string reason) {
  booklet::PrintFailure failure;
  failure.kind = booklet::PrintFailure::Kind::kFileFailed;
  failure.device = path.toStdString();
  failure.reason = std::move(reason);
  return failure;
}

}  // namespace quillory::qt
