// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/printjob.h"
#include "qt/printdialogs.h"
#include "windows/bookstate.h"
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
  // The user answered the cut rows with Wrap Long Lines: nothing was printed, and the window is
  // to wrap them.
  bool WrapAsked() const { return wrap_asked_; }

 private:
  enum class How { kBothSides, kOneSide, kTestSheet, kCancel };

  // The paper question; `after_test_sheet` leads it with going on once a test sheet printed.
  How AskHowToPrint(bool after_test_sheet);
  // Files the paper question's answer under the printer the booklet went to.
  void RememberHow(How how, const qt::PrintChoice& choice);
  bool Preview(const booklet::Book& book, const booklet::BookletJob& shown);
  // Both Sides on a printer that will not print them so: what to do instead.
  How AskAboutTheSides(const qt::PrintChoice& choice);
  // Rows that printing `job` would cut, counted off the window's thread: true to print all the
  // same. False when the count was cancelled too.
  bool AcceptCutRows(const booklet::Book& book, const booklet::BookletJob& job);
  bool AskToTurnTheStack(const booklet::Book& book, const booklet::BookletJob& fronts,
                         std::int64_t backs, bool* reverse);
  // The range chosen in the print dialog, as the preview numbers the sides of `shown`, widened to
  // the sheets that hold them and put on `shown`; said first when it is more than was typed.
  // False when the user would rather not print those sheets.
  bool TakeWholeSheets(std::int64_t pages, const std::pair<std::int64_t, std::int64_t>& range,
                       booklet::BookletJob* shown);
  void PrintOneSideAtATime(const booklet::Book& book, const booklet::BookletJob& both_passes);
  void TellWhatTheFileHolds(const booklet::Book& book, const qt::PrintChoice& choice,
                            const booklet::BookletJob& job);
  // Prints `job`; when it is printed and `ends_the_paper` (the last pass that goes on paper),
  // says that it is done and how to fold the sheets.
  booklet::JobOutcome PrintJob(const booklet::Book& book, const booklet::BookletJob& job,
                               booklet::PaperSides sides, bool ends_the_paper = false);
  // What is done once the sheets of `job` are printed, and how they are folded.
  QString DoneText(std::int64_t pages, const booklet::BookletJob& job) const;
  // A signal ended the program while `job` printed: how far it got, on standard error.
  void TellWhereItStopped(const booklet::Book& book, const booklet::BookletJob& job,
                          std::int64_t placed, booklet::JobOutcome outcome);
  void Tell(const QString& text, bool exclamation);

  Services services_;
  QWidget* window_;
  QString book_path_;
  QString book_name_;
  booklet::PrintSettings settings_;
  bool offer_wrap_ = false;
  bool wrap_asked_ = false;
  std::int64_t sheets_per_section_ = 0;  // 0 for one booklet
  // The printer the paper question offered its last answer for; nothing for a file.
  std::optional<QString> asked_for_;
};

}  // namespace quillory::windows
