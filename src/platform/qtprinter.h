#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace quillory::platform {

// The printer on Qt Print Support. One QPrinter serves the whole run, so that what Printer Setup
// chose stays chosen; each document is painted by a QPainter that the first text begins and
// EndDoc() ends, which hands the page to the printer.
class QtPrinter final : public Printer {
 public:
  // Starts on the system's default printer, in landscape: a sheet side holds two pages side by
  // side.
  QtPrinter();

  // Sends documents to a PDF file at `path` instead of a printer, on the locale's paper size.
  void SetPdfOutput(const QString& path);

  // The printer itself, for the printer dialog. Not to be changed while a document is open.
  QPrinter& qprinter() { return printer_; }

  // The font the next text prints in.
  QFont Font() const;

  void SetFontSize(float points) override { font_size_ = points; }
  void SetFontName(std::string_view name) override { font_name_ = name; }
  void SetFontBold(bool bold) override { font_bold_ = bold; }
  void SetCurrentX(float twips) override { current_x_ = twips; }
  void SetCurrentY(float twips) override { current_y_ = twips; }
  float CurrentX() const override { return current_x_; }
  float CurrentY() const override { return current_y_; }
  void SetEncoding(Encoding encoding) override { encoding_ = encoding; }
  void SetClipRight(float twips) override { clip_right_ = twips; }
  void SetDocumentName(std::string_view name) override;
  void NewPage() override;
  void Print(std::string_view text) override;
  bool EndDoc(std::string* error) override;
  void AbortDoc() override;

 private:
  // Opens a document on the printer; false, with error_ set, when it cannot be.
  bool Begin();

  QPrinter printer_{QPrinter::HighResolution};
  QPainter painter_;
  double device_per_twip_ = 0;  // of the open document
  // Why the open document cannot be printed; it is then dropped at EndDoc().
  std::string error_;

  std::string font_name_;
  float font_size_ = 12;
  bool font_bold_ = false;
  float current_x_ = 0;
  float current_y_ = 0;
  Encoding encoding_ = Encoding::kUtf8;
  float clip_right_ = -1;
};

}  // namespace quillory::platform
