// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "booklet/printer.h"

class QPagedPaintDevice;
class QPdfWriter;
class QSaveFile;

namespace quillory::platform {

class CheckedOutput;

// Why no PDF file may be written at `path` for a document printed from the book `book` (both the
// system's bytes of the paths); nothing when it may.
std::optional<booklet::PrintFailure> PdfRefusal(const std::string& path, const std::string& book);

// A document printed into a PDF file, one at a time: written through QPdfWriter into a checked
// output, and the file replaced only once the whole document reached the disk.
class PdfDocument final {
 public:
  PdfDocument();
  ~PdfDocument();

  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Opens a document for the file at `path` on `layout`, printed from the book `book` (the
  // system's bytes of its path); nullptr, with what failed in *failure, when it cannot be.
  QPagedPaintDevice* Open(const QString& path, const QPageLayout& layout, const std::string& book,
                          booklet::PrintFailure* failure);

  // Whether a document is open.
  bool IsOpen() const { return writer_ != nullptr; }

  // A failure of the open document's file found while it is still painted.
  std::optional<booklet::PrintFailure> OutputFailure() const;

  // After the painter ended the open document: writes the file; false, with what failed in
  // *failure (which may be null), when it could not be written whole, or `painted` is false.
  bool Close(bool painted, booklet::PrintFailure* failure);

  // The PDF file at `path` could not be written, for `reason` (the system's words; may be empty).
  static booklet::PrintFailure FileFailure(const QString& path, std::string reason);

 private:
  QString path_;
  std::unique_ptr<QSaveFile> file_;
  std::unique_ptr<CheckedOutput> output_;
  std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace quillory::platform
