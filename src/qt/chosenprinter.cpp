// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/chosenprinter.h"

#include "qt/qtprinter.h"

namespace quillory::qt {

ChosenPrinter::ChosenPrinter(QtPrinter& printer) : qt_(printer) {}

// A document still open when the printer goes is dropped, and nothing of it prints.
ChosenPrinter::~ChosenPrinter() { AbortDoc(); }

template <class Call>
void ChosenPrinter::Both(const Call& call) {
  call(static_cast<booklet::Printer&>(qt_));
  call(static_cast<booklet::Printer&>(pdf_));
}

booklet::Printer& ChosenPrinter::Next() {
  if (qt_.PrintsToPdf()) return pdf_;
  return qt_;
}

booklet::Printer& ChosenPrinter::Measuring() { return open_ ? *open_ : Next(); }

booklet::Printer& ChosenPrinter::Document() {
  if (open_) return *open_;
  if (qt_.PrintsToPdf()) {
    // The file and its page layout as the dialog chose them, margins and all: every glyph stands
    // where Qt's own PDF would put it.
    pdf_.SetPdfFile(qt_.PdfFile());
    pdf_.SetPdfLayout(qt_.PdfLayout());
  }
  open_ = &Next();
  return *open_;
}

void ChosenPrinter::SetFontSize(float points) {
  Both([&](booklet::Printer& p) { p.SetFontSize(points); });
}

void ChosenPrinter::SetFontName(std::string_view name) {
  Both([&](booklet::Printer& p) { p.SetFontName(name); });
}

void ChosenPrinter::SetFontBold(bool bold) {
  Both([&](booklet::Printer& p) { p.SetFontBold(bold); });
}

void ChosenPrinter::SetCurrentX(float twips) {
  Both([&](booklet::Printer& p) { p.SetCurrentX(twips); });
}

void ChosenPrinter::SetCurrentY(float twips) {
  Both([&](booklet::Printer& p) { p.SetCurrentY(twips); });
}

void ChosenPrinter::SetEncoding(booklet::Encoding encoding) {
  Both([&](booklet::Printer& p) { p.SetEncoding(encoding); });
}

void ChosenPrinter::SetClipRight(float twips) {
  Both([&](booklet::Printer& p) { p.SetClipRight(twips); });
}

bool ChosenPrinter::Fits(std::string_view text, float x, float clip_right) {
  // Measured as the printer that prints the row will cut it.
  return Measuring().Fits(text, x, clip_right);
}

void ChosenPrinter::SetSheetPaper(const booklet::PaperSize& paper) {
  if (open_) return;
  Both([&](booklet::Printer& p) { p.SetSheetPaper(paper); });
}

booklet::PaperGeometry ChosenPrinter::Paper() {
  // A file's paper is the QtPrinter's as well, and asks no print server there.
  return open_ ? open_->Paper() : qt_.Paper();
}

int ChosenPrinter::Copies() const { return qt_.Copies(); }

void ChosenPrinter::SetPaperSides(booklet::PaperSides sides) {
  Both([&](booklet::Printer& p) { p.SetPaperSides(sides); });
}

std::optional<booklet::QueueHold> ChosenPrinter::CheckQueue() { return qt_.CheckQueue(); }

std::optional<booklet::QueueHold> ChosenPrinter::DocumentWaiting() const {
  // A file waits in no queue, whatever the queue's last document did.
  return last_to_queue_ ? qt_.DocumentWaiting() : std::nullopt;
}

std::string ChosenPrinter::OutputFile() const { return qt_.OutputFile(); }

booklet::PaperGeometry ChosenPrinter::KnownPaper() {
  return open_ ? open_->KnownPaper() : qt_.KnownPaper();
}

float ChosenPrinter::CharacterWidth(std::string_view font_name, float points) {
  return Measuring().CharacterWidth(font_name, points);
}

void ChosenPrinter::SetDocumentName(std::string_view name) {
  // For the next document, not the open one.
  if (open_) return;
  Both([&](booklet::Printer& p) { p.SetDocumentName(name); });
}

void ChosenPrinter::SetSourceFile(std::string_view path) {
  Both([&](booklet::Printer& p) { p.SetSourceFile(path); });
}

void ChosenPrinter::SetSideTransform(bool half_turn, float dx_twips, float dy_twips) {
  Both([&](booklet::Printer& p) { p.SetSideTransform(half_turn, dx_twips, dy_twips); });
}

void ChosenPrinter::DrawLine(float x1, float y1, float x2, float y2) {
  Document().DrawLine(x1, y1, x2, y2);
}

void ChosenPrinter::PrintSheetNumber(const booklet::SheetNumber& number, float x, float y) {
  Document().PrintSheetNumber(number, x, y);
}

void ChosenPrinter::NewPage() {
  // The other printer only goes back to the page's top-left corner, as the open one does.
  Both([](booklet::Printer& p) { p.NewPage(); });
}

void ChosenPrinter::Print(std::string_view text) { Document().Print(text); }

bool ChosenPrinter::EndDoc(booklet::PrintFailure* failure) {
  booklet::Printer* open = open_;
  open_ = nullptr;
  last_to_queue_ = open == &qt_;
  // The other one was told where each row goes, not how far its rows went: it starts its next
  // document at the top-left corner as well.
  Both([&](booklet::Printer& p) {
    if (&p != open) p.EndDoc(nullptr);
  });
  return open ? open->EndDoc(failure) : true;
}

bool ChosenPrinter::Failed() const { return open_ && open_->Failed(); }

void ChosenPrinter::AbortDoc() {
  open_ = nullptr;
  Both([](booklet::Printer& p) { p.AbortDoc(); });
}

}  // namespace quillory::qt
