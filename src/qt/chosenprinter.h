// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "booklet/printer.h"
#include "qt/cairopdfprinter.h"

namespace quillory::qt {

class QtPrinter;

// The printer the windows print on: a document goes where Printer Setup or the print dialog chose
// on the QtPrinter as the document begins. One for a print queue goes through Qt's printing; one
// for a PDF file is written on cairo (CairoPdfPrinter), on the file's paper and page layout as
// the dialog chose them: a long booklet's file comes out a good deal faster and smaller than
// through Qt's PDF engine, showing the same on every page. The QtPrinter stays the one that the
// dialogs set up and that a print preview draws on.
class ChosenPrinter final : public booklet::Printer {
 public:
  // `printer` outlives this printer.
  explicit ChosenPrinter(QtPrinter& printer);
  ~ChosenPrinter() override;

  ChosenPrinter(const ChosenPrinter&) = delete;
  ChosenPrinter& operator=(const ChosenPrinter&) = delete;

  void SetFontSize(float points) override;
  void SetFontName(std::string_view name) override;
  void SetFontBold(bool bold) override;
  void SetCurrentX(float twips) override;
  void SetCurrentY(float twips) override;
  void SetEncoding(booklet::Encoding encoding) override;
  void SetClipRight(float twips) override;
  bool Fits(std::string_view text, float x, float clip_right) override;
  void SetSheetPaper(const booklet::PaperSize& paper) override;
  booklet::PaperGeometry Paper() override;
  int Copies() const override;
  void SetPaperSides(booklet::PaperSides sides) override;
  std::optional<booklet::QueueHold> CheckQueue() override;
  std::optional<booklet::QueueHold> DocumentWaiting() const override;
  std::string OutputFile() const override;
  booklet::PaperGeometry KnownPaper() override;
  float CharacterWidth(std::string_view font_name, float points) override;
  void SetDocumentName(std::string_view name) override;
  void SetSourceFile(std::string_view path) override;
  void SetSideTransform(bool half_turn, float dx_twips, float dy_twips) override;
  void DrawLine(float x1, float y1, float x2, float y2) override;
  void PrintSheetNumber(const booklet::SheetNumber& number, float x, float y) override;
  void NewPage() override;
  void Print(std::string_view text) override;
  bool EndDoc(booklet::PrintFailure* failure) override;
  bool Failed() const override;
  void AbortDoc() override;

 private:
  // The printer the next document goes to, as chosen now.
  booklet::Printer& Next();
  // The printer that prints the next row: the open document's, else the next document's.
  booklet::Printer& Measuring();
  // The open document's printer; the next one's, which the document then opens on, when none is
  // open.
  booklet::Printer& Document();
  // Tells both printers what the next text is to be: the one that prints a document keeps
  // everything the other was told.
  template <class Call>
  void Both(const Call& call);

  QtPrinter& qt_;
  CairoPdfPrinter pdf_;
  booklet::Printer* open_ = nullptr;  // of the open document
  bool last_to_queue_ = false;        // the last document went to a print queue
};

}  // namespace quillory::qt
