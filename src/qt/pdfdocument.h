// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "booklet/printer.h"

class QFile;
class QIODevice;
class QPagedPaintDevice;
class QPdfWriter;

namespace quillory::qt {

class CheckedOutput;
class NewFile;

// Why no PDF file may be written at `path` for a document printed from the book `book` (both the
// system's bytes of the paths); nothing when it may. As for a save, only a regular file is
// replaced, and never the book; unlike a save, a symbolic link is neither followed nor replaced:
// a PDF file is often written into a folder others share, where a link may have been put in the
// way to have the PDF replace a file of the user's elsewhere.
std::optional<booklet::PrintFailure> PdfRefusal(const std::string& path, const std::string& book);

// A document printed into a PDF file, one at a time: written through QPdfWriter into a checked
// output, into a new file of its own (as a save makes one: without a name until it is whole, or
// under one nobody can guess, and never through a link), which takes the file's place only once
// the whole document reached the disk.
class PdfDocument final {
 public:
  PdfDocument();
  ~PdfDocument();

  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Opens a document for the file at `path` on `layout`, printed from the book `book` (both the
  // system's bytes of the paths, which need not be UTF-8); nullptr, with what failed in *failure,
  // when it cannot be.
  QPagedPaintDevice* Open(const std::string& path, const QPageLayout& layout,
                          const std::string& book, booklet::PrintFailure* failure);

  // The same for a PDF writer of the caller's own, which writes the document's bytes into the
  // output returned and stops writing there before Close().
  QIODevice* OpenOutput(const std::string& path, const std::string& book,
                        booklet::PrintFailure* failure);

  // Whether a document is open.
  bool IsOpen() const { return output_ != nullptr; }

  // A failure of the open document's file found while it is still painted.
  std::optional<booklet::PrintFailure> OutputFailure() const;

  // After the painter ended the open document: writes the file; false, with what failed in
  // *failure (which may be null), when it could not be written whole, or `painted` is false.
  bool Close(bool painted, booklet::PrintFailure* failure);

  // The PDF file at `path` could not be written, for `reason` (the system's words; may be empty).
  static booklet::PrintFailure FileFailure(const QString& path, std::string reason);

 private:
  std::string target_;  // the file's path as the system's bytes
  QString path_;        // as messages show it
  // The new file outlives the device that writes into its handle.
  std::unique_ptr<NewFile> new_file_;
  std::unique_ptr<QFile> file_;
  std::unique_ptr<CheckedOutput> output_;
  std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace quillory::qt
