#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "windows/bookstate.h"
#include "windows/services.h"

class QWidget;

namespace quillory::windows {

// The Print Booklet command: a preview of every sheet side, the choice of how the paper goes
// through the printer, then the whole booklet as one job on both sides of the paper, or as two,
// the fronts and then the backs of the turned-over stack, each with its progress.
class BookletPrinting {
  Q_DECLARE_TR_FUNCTIONS(BookletPrinting)

 public:
  // The preview shows at most this many sheet sides: Qt's preview keeps every page it shows.
  static constexpr std::int64_t kPreviewSides = 200;

  BookletPrinting(const Services& services, QWidget* window);

  // Prints the booklet of the book the state holds; without one it says so. A booklet too thick
  // to fold as one is offered sections first, and any booklet when `ask_sections`.
  void Run(const BookState& state, bool ask_sections = false);

 private:
  enum class Outcome { kPrinted, kCancelled, kFailed };

  bool Preview(const booklet::Book& book);
  // 0 both sides by the printer, 1 one side at a time, -1 cancelled.
  int AskHowToPrint();
  bool AskToTurnTheStack(const booklet::Book& book, bool* reverse);
  // Prints `job` in the sections chosen.
  Outcome PrintJob(const booklet::Book& book, booklet::BookletJob job);
  void Tell(const QString& text, bool exclamation);

  Services services_;
  QWidget* window_;
  QString book_name_;
  booklet::PrintSettings settings_;
  std::int64_t sheets_per_section_ = 0;  // 0 for one booklet
};

}  // namespace quillory::windows
