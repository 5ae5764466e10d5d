// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/printjob.h"
#include "booklet/printrequest.h"
#include "booklet/sheetlayout.h"
#include "qt/printdialogs.h"
#include "windows/bookletpasses.h"
#include "windows/bookstate.h"
#include "windows/paperquestion.h"
#include "windows/services.h"

class QWidget;

namespace quillory::windows {

// The Print Booklet command: the choice of how the paper goes through the printer, a preview of
// the sheet sides in the order they will print, the print dialog, then the whole booklet as one
// job on both sides of the paper, or as two, the fronts and then the backs of the turned-over
// stack, each with its progress. Before anything is sent it says what would go wrong: a printer
// that will not print both sides as asked, rows that will be cut.
class BookletPrinting {
  Q_DECLARE_TR_FUNCTIONS(BookletPrinting)

 public:
  // The preview shows at most this many sheet sides: Qt's preview keeps every page it shows.
  static constexpr std::int64_t kPreviewSides = 200;

  BookletPrinting(const Services& services, QWidget* window);

  // Prints the booklet of the book the state holds; without one it says so. A booklet too thick
  // to fold as one is offered sections first, and any booklet when `ask_sections`.
  void Run(const BookState& state, bool ask_sections = false);
  // The paper the preview's title names: "A5, 148 × 210 mm pages", the size alone for a paper
  // without a name.
  static QString PaperTitle(const booklet::PaperSize& paper);
  // The user answered the cut rows with Wrap Long Lines: nothing was printed, and the window is
  // to wrap them.
  bool WrapAsked() const { return wrap_asked_; }

 private:
  using How = PaperQuestion::How;

  bool Preview(const booklet::Book& book, const booklet::PrintRequest& request);
  // Both Sides on a printer that will not print them so: what to do instead. On the long edge
  // the backs can be turned for this print, in *layout.
  How AskAboutTheSides(const qt::PrintChoice& choice, booklet::SheetLayout* layout);
  // The range chosen in the print dialog, as the preview numbers the sides of `shown`, widened to
  // the sheets that hold them and put on `shown`; said first when it is more than was typed.
  // False when the user would rather not print those sheets.
  bool TakeWholeSheets(std::int64_t pages, const std::pair<std::int64_t, std::int64_t>& range,
                       booklet::BookletJob* shown);
  BookletPasses::Booklet BookletOf(const booklet::Book& book,
                                   const booklet::PrintRequest& request) const;
  void Tell(const QString& text, bool exclamation);

  Services services_;
  QWidget* window_;
  QString book_path_;
  QString book_name_;
  bool wrap_asked_ = false;
};

}  // namespace quillory::windows
