// SPDX-License-Identifier: GPL-3.0-or-later
// Print Booklet in the main window, with the preview and the print dialog answered from a script.
#include "windows/bookletprinting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "qt/printdialogs.h"
#include "qt/settings.h"
#include "support/englishlocale.h"
#include "support/standins.h"
#include "support/windowdriver.h"
#include "windows/quillorysetup.h"

namespace quillory::windows {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Side = std::pair<int, int>;  // the left and right page numbers of a printed sheet side

// The page headers of each printed sheet side, in the order they were printed.
std::vector<Side> PrintedSides(const std::vector<support::Printed>& printed) {
  std::vector<Side> sides;
  std::vector<int> headers;
  for (const support::Printed& row : printed) {
    if (row.text.starts_with("Page ")) headers.push_back(std::stoi(row.text.substr(5)));
  }
  for (std::size_t i = 0; i + 1 < headers.size(); i += 2)
    sides.emplace_back(headers[i], headers[i + 1]);
  return sides;
}

// A print server that took the connection and did not answer.
booklet::PrintFailure Silent() {
  booklet::PrintFailure failure;
  failure.kind = booklet::PrintFailure::Kind::kServerSilent;
  failure.server = "localhost:631";
  failure.wait_seconds = 10;
  return failure;
}

class ScriptedPrintDialogs final : public qt::PrintDialogs {
 public:
  std::optional<bool> PrintsBothSides(booklet::PrintFailure* failure) override {
    if (server_silent) {
      *failure = Silent();
      return std::nullopt;
    }
    return both_sides;
  }
  std::optional<QString> NextPrinter(booklet::PrintFailure* failure) override {
    if (server_silent) {
      *failure = Silent();
      return std::nullopt;
    }
    return to_file ? QString() : printer;
  }
  std::optional<bool> Preview(QWidget*, const QString& title, const QString& note,
                              const std::function<void(booklet::Printer&)>& paint,
                              booklet::PrintFailure* failure) override {
    preview_titles << title;
    preview_notes << note;
    if (preview_server_silent) {
      *failure = Silent();
      return std::nullopt;
    }
    paint(preview);
    return print_from_preview;
  }
  std::optional<qt::PrintChoice> ChoosePrinter(QWidget*, const qt::PrintRequest& request) override {
    chosen_sides.push_back(request.both_sides);
    requests.push_back(request);
    if (!print_from_dialog) return std::nullopt;
    qt::PrintChoice choice;
    if (dialog_server_silent) {
      choice.failure = Silent();
      return choice;
    }
    choice.to_file = to_file || file_chosen_in_dialog;
    choice.file = QStringLiteral("/books/book.pdf");
    choice.printer = printer_in_dialog.value_or(printer);
    choice.can_print_both_sides = both_sides;
    choice.sides = both_sides && request.both_sides ? qt::PrintChoice::Sides::kShortEdge
                                                    : qt::PrintChoice::Sides::kOne;
    if (sides_in_dialog) choice.sides = *sides_in_dialog;
    choice.range = range;
    choice.page_set = page_set;
    return choice;
  }
  void RestoreSides() override { ++restored; }
  std::optional<booklet::PaperSize> PreviewPaper() override { return paper; }

  bool to_file = false;                      // Printer Setup chose a file
  QString printer = QStringLiteral("desk");  // the printer chosen so far
  std::optional<QString> printer_in_dialog;  // the one the user picks there, when another
  bool both_sides = true;
  bool print_from_preview = true;
  bool print_from_dialog = true;
  bool file_chosen_in_dialog = false;
  bool server_silent = false;          // asked about the sides, the server does not answer
  bool preview_server_silent = false;  // the preview does not open, as the server does not answer
  bool dialog_server_silent = false;   // the dialog does not open, as the server does not answer
  std::optional<qt::PrintChoice::Sides> sides_in_dialog;  // as the user left them
  std::optional<std::pair<std::int64_t, std::int64_t>> range;
  std::optional<booklet::PaperSize> paper;  // the preview's, when known
  qt::PrintChoice::PageSet page_set = qt::PrintChoice::PageSet::kAll;
  QStringList preview_titles;
  QStringList preview_notes;
  support::RecordingPrinter preview;
  std::vector<bool> chosen_sides;
  std::vector<qt::PrintRequest> requests;
  int restored = 0;
};

// The stand-ins, with the print dialogs answered from a script.
struct BookletServices : support::StandInServices {
  ScriptedPrintDialogs print_dialogs;
  Services with_dialogs = [this] {
    Services s = services;
    s.print_dialogs = &print_dialogs;
    return s;
  }();
};

class BookletPrintingTest : public ::testing::Test,
                            protected BookletServices,
                            protected support::MainWindowDriver {
 protected:
  BookletPrintingTest() : MainWindowDriver(with_dialogs, dialog) { window.show(); }

  // Loads a book of `pages` pages: text on every page but the last.
  void LoadBook(int pages) {
    QStringList lines;
    for (int p = 1; p < pages; ++p) {
      lines << QStringLiteral("text of page %1").arg(p);
      if (p < pages - 1) lines << QStringLiteral("#NP");
    }
    const QString path = Path(QStringLiteral("book.txt"));
    ASSERT_TRUE(support::WriteBook(path, lines));
    Load(path);
    ASSERT_EQ(booklet::PageTotal(window.book()), pages);
  }

  void PrintBooklet() { Trigger("mnuPrintBooklet"); }
};

TEST_F(BookletPrintingTest, WithoutABookItSaysNoTextFileSelected) {
  PrintBooklet();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "No Text File Selected");
  EXPECT_EQ(messages.shown[0].title, "Error");
  EXPECT_EQ(messages.shown[0].style, qt::MessageStyle::kExclamation);
  EXPECT_THAT(print_dialogs.preview_titles, IsEmpty());
  EXPECT_THAT(printer.printed, IsEmpty());
}

TEST_F(BookletPrintingTest, BothSidesByThePrinterIsOneJobOfEverySideInOrder) {
  LoadBook(8);
  messages.answers = {0};
  PrintBooklet();

  ASSERT_EQ(print_dialogs.preview_titles.size(), 1);
  EXPECT_THAT(print_dialogs.preview_titles[0].toStdString(), HasSubstr("book.txt, 8 pages on 4"));
  EXPECT_EQ(print_dialogs.preview.pages, 3);  // four sides, one document
  EXPECT_EQ(print_dialogs.preview.documents, 1);
  // A printer that prints both sides offers that first, as the default.
  ASSERT_EQ(messages.asked.size(), 1u);
  EXPECT_EQ(messages.asked[0][0], "&Both Sides by the Printer");
  // The two ways to print go on, Cancel stands where the desktop puts it, the test sheet aside.
  using qt::AnswerRole;
  ASSERT_EQ(messages.asked_roles.size(), 1u);
  EXPECT_THAT(messages.asked_roles[0].first, ElementsAre(AnswerRole::kAccept, AnswerRole::kAccept,
                                                         AnswerRole::kReject, AnswerRole::kAction));
  EXPECT_EQ(messages.asked_roles[0].second, 0);
  EXPECT_THAT(print_dialogs.chosen_sides, ElementsAre(true));

  EXPECT_THAT(PrintedSides(printer.printed),
              ElementsAre(Side{8, 1}, Side{2, 7}, Side{6, 3}, Side{4, 5}));
  EXPECT_EQ(printer.documents, 1);
  EXPECT_EQ(printer.pages, 3);
  EXPECT_EQ(printer.document_name, "book.txt, booklet");
  EXPECT_EQ(print_dialogs.restored, 1);
  // The question, and that it is done.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text,
            "Done: 2 sheets. Lay them with pages 8 and 1 outside, nest them, fold.");
  // The page field is left as it was.
  EXPECT_EQ(PageText(), "1");
}

TEST_F(BookletPrintingTest, OneSideAtATimePrintsTheFrontsThenTellsToTurnTheStackThenTheBacks) {
  print_dialogs.both_sides = false;
  LoadBook(12);
  messages.answers = {0, 1};  // one side at a time; the backs last to first
  PrintBooklet();

  ASSERT_EQ(messages.asked.size(), 2u);
  EXPECT_EQ(messages.asked[0][0], "&One Side at a Time");
  EXPECT_THAT(print_dialogs.chosen_sides, ElementsAre(false));
  const std::string turn = messages.shown[1].text.toStdString();
  EXPECT_THAT(turn, HasSubstr("The fronts of the 3 sheets went to the printer"));
  EXPECT_THAT(turn, HasSubstr("turn the printed stack over"));
  EXPECT_THAT(turn, HasSubstr("pages 12 and 1"));
  EXPECT_THAT(messages.asked[1], ElementsAre("Print the Backs", "Print the Backs Last to First",
                                             "Cancel", "Turn the Backs"));

  EXPECT_THAT(PrintedSides(printer.printed), ElementsAre(Side{12, 1}, Side{10, 3}, Side{8, 5},
                                                         Side{6, 7}, Side{4, 9}, Side{2, 11}));
  EXPECT_EQ(printer.documents, 2);
  EXPECT_EQ(printer.document_name, "book.txt, booklet backs last to first");
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[2].text,
            "Done: 3 sheets. Lay them with pages 12 and 1 outside, nest them, fold.");
}

// One side at a time into a file: the file holds the fronts, then the backs, as the preview
// showed them, and the user is told how to print it by hand.
TEST_F(BookletPrintingTest, AFileChosenInThePrintDialogTakesTheWholeBookletAtOnce) {
  print_dialogs.both_sides = false;
  print_dialogs.file_chosen_in_dialog = true;
  LoadBook(8);
  messages.answers = {0};  // one side at a time
  PrintBooklet();
  EXPECT_EQ(messages.asked.size(), 1u);  // no turning of the stack
  EXPECT_THAT(PrintedSides(print_dialogs.preview.printed),
              ElementsAre(Side{8, 1}, Side{6, 3}, Side{2, 7}, Side{4, 5}));
  EXPECT_THAT(PrintedSides(printer.printed),
              ElementsAre(Side{8, 1}, Side{6, 3}, Side{2, 7}, Side{4, 5}));
  EXPECT_EQ(printer.documents, 1);
  ASSERT_EQ(messages.shown.size(), 2u);
  const std::string told = messages.shown[1].text.toStdString();
  EXPECT_THAT(told, HasSubstr("/books/book.pdf"));
  EXPECT_THAT(told, HasSubstr("pages 1 to 2 of the file are the fronts, pages 3 to 4 the backs"));
  EXPECT_THAT(told, HasSubstr("turn the printed stack over"));
}

// A range into a file one side at a time: the fronts of the whole sheets, then their backs; told
// which of the file's pages are which. Both sides into a file: the file is named.
TEST_F(BookletPrintingTest, AFileTakesWholeSheetsAndIsNamed) {
  print_dialogs.both_sides = false;
  print_dialogs.file_chosen_in_dialog = true;
  print_dialogs.range = std::make_pair<std::int64_t, std::int64_t>(2, 4);
  LoadBook(8);
  messages.answers = {0, 0};  // one side at a time; print the sheets
  PrintBooklet();
  EXPECT_THAT(PrintedSides(printer.printed),
              ElementsAre(Side{8, 1}, Side{6, 3}, Side{2, 7}, Side{4, 5}));
  EXPECT_EQ(printer.documents, 1);
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_THAT(messages.shown[2].text.toStdString(),
              HasSubstr("pages 1 to 2 of the file are the fronts, pages 3 to 4 the backs"));

  print_dialogs.both_sides = true;
  print_dialogs.range.reset();
  printer.printed.clear();
  messages = {};
  messages.answers = {0};
  PrintBooklet();
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text,
            "Done: the booklet went into the PDF file \"/books/book.pdf\". Print it on both sides "
            "of the paper, turning the sheets on the short edge.");
}

TEST_F(BookletPrintingTest, CancelAtAnyPointPrintsNothingMore) {
  LoadBook(8);
  struct Step {
    const char* name;
    bool preview, dialog;
    std::deque<int> answers;
    int documents;     // that reached the printer
    const char* told;  // the last message, "" for none past the questions
  };
  const Step steps[] = {
      {"preview closed", false, true, {}, 0, ""},
      {"question cancelled", true, true, {2}, 0, ""},
      {"print dialog cancelled", true, false, {0}, 0, ""},
      {"turn-over cancelled", true, true, {1, 2}, 1, "The backs were not printed"},
  };
  for (const Step& step : steps) {
    print_dialogs.print_from_preview = step.preview;
    print_dialogs.print_from_dialog = step.dialog;
    messages.answers = step.answers;
    messages.shown.clear();
    messages.asked.clear();
    printer.documents = 0;
    PrintBooklet();
    EXPECT_EQ(printer.documents, step.documents) << step.name;
    if (*step.told) {
      ASSERT_EQ(messages.shown.size(), messages.asked.size() + 1) << step.name;
      EXPECT_THAT(messages.shown.back().text.toStdString(), HasSubstr(step.told)) << step.name;
    } else {
      EXPECT_EQ(messages.shown.size(), messages.asked.size()) << step.name;
    }
  }
}

// A print server that does not answer: as soon as that is found out, the message says what was
// not printed and why, and nothing more is asked or printed.
TEST_F(BookletPrintingTest, PrintServerThatDoesNotAnswerIsSaidAndNothingPrints) {
  LoadBook(8);
  const struct {
    const char* name;
    bool silent_on_sides, silent_on_preview, silent_on_dialog;
    std::deque<int> answers;
    std::size_t questions;  // asked before the message
    int previews;
    const char* said;
  } cases[] = {
      {"asked about the sides", true, false, false, {}, 0, 0, "The booklet was not printed"},
      {"both sides, in the preview", false, true, false, {0}, 1, 1, "The booklet was not printed"},
      {"one side at a time, in the preview",
       false,
       true,
       false,
       {1},
       1,
       1,
       "The fronts were not printed"},
      {"both sides, in the dialog", false, false, true, {0}, 1, 1, "The booklet was not printed"},
      {"one side at a time, in the dialog",
       false,
       false,
       true,
       {1},
       1,
       1,
       "The fronts were not printed"},
      {"test sheet, in the dialog", false, false, true, {3}, 1, 0, "The page was not printed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    print_dialogs.server_silent = c.silent_on_sides;
    print_dialogs.preview_server_silent = c.silent_on_preview;
    print_dialogs.dialog_server_silent = c.silent_on_dialog;
    print_dialogs.preview_titles.clear();
    print_dialogs.requests.clear();
    print_dialogs.restored = 0;
    messages.answers = c.answers;
    messages.shown.clear();
    messages.asked.clear();
    PrintBooklet();
    EXPECT_EQ(messages.asked.size(), c.questions);
    EXPECT_EQ(print_dialogs.preview_titles.size(), c.previews);
    ASSERT_EQ(messages.shown.size(), c.questions + 1);
    EXPECT_EQ(messages.shown.back().text.toStdString(),
              std::string(c.said) +
                  ": the print server localhost:631 did not answer within 10 seconds.\n\nCheck "
                  "that the print server (CUPS) is running, then try again.");
    EXPECT_EQ(messages.shown.back().title, "Error");
    EXPECT_EQ(messages.shown.back().style, qt::MessageStyle::kExclamation);
    EXPECT_EQ(print_dialogs.requests.size(), c.silent_on_dialog ? 1u : 0u);
    EXPECT_EQ(print_dialogs.restored, c.silent_on_dialog ? 1 : 0);
    EXPECT_THAT(printer.printed, IsEmpty());
    EXPECT_EQ(printer.documents, 0);
  }
}

TEST_F(BookletPrintingTest, CancelInTheProgressDropsTheJobAndSaysSo) {
  LoadBook(8);
  messages.answers = {0};
  printer.on_print = [this](const support::Printed&) {
    if (auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("bookletProgress"))) {
      progress->cancel();
    }
  };
  PrintBooklet();
  EXPECT_EQ(printer.aborted, 1);
  EXPECT_EQ(printer.documents, 0);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, "Printing was cancelled: nothing of the booklet was printed.");
  EXPECT_EQ(print_dialogs.restored, 1);
}

TEST_F(BookletPrintingTest, FailureIsReportedAndTheBacksAreNotAskedFor) {
  print_dialogs.both_sides = false;
  LoadBook(8);
  printer.failure =
      support::FailureOf(booklet::PrintFailure::Kind::kJobNotTaken, "desk", "out of paper");
  messages.answers = {0};
  PrintBooklet();
  ASSERT_EQ(messages.shown.size(), 2u);  // the question, then the failure
  EXPECT_EQ(messages.shown[1].text,
            "The fronts were not printed: the printer \"desk\" did not take the job (out of "
            "paper).\n\nLook at the printer \"desk\" and its queue, then print again.");
  EXPECT_EQ(messages.shown[1].title, "Error");
  EXPECT_EQ(messages.shown[1].style, qt::MessageStyle::kExclamation);
  EXPECT_EQ(messages.asked.size(), 1u);
}

TEST_F(BookletPrintingTest, PreviewOfALongBookIsLimitedAndSaysSoWhilePrintingTakesEverySide) {
  LoadBook(420);
  print_dialogs.to_file = true;
  messages.answers = {
      2, 0};  // one booklet, though 105 sheets are too thick to fold as one; both sides
  PrintBooklet();
  ASSERT_EQ(print_dialogs.preview_titles.size(), 1);
  EXPECT_THAT(print_dialogs.preview_titles[0].toStdString(),
              HasSubstr("the preview shows the first 200; printing prints them all"));
  // Said inside the preview too, not in its title bar alone.
  EXPECT_EQ(print_dialogs.preview_notes[0],
            "This preview shows the first 200 of the 210 sheet sides; printing prints them all.");
  EXPECT_EQ(print_dialogs.preview.pages + 1, 200);
  ASSERT_EQ(messages.asked.size(), 2u);
  EXPECT_EQ(messages.asked[0][2], "One Booklet");
  EXPECT_EQ(printer.pages + 1, 210);
  EXPECT_EQ(printer.documents, 1);
}

// The paper question is asked each time, also after a booklet went into a file, and the dialog is
// asked for both sides whenever Both Sides was chosen.
TEST_F(BookletPrintingTest, AfterAFileTheQuestionIsAskedAgainAndBothSidesArePreset) {
  LoadBook(8);
  print_dialogs.file_chosen_in_dialog = true;
  messages.answers = {0};
  PrintBooklet();
  print_dialogs.file_chosen_in_dialog = false;
  messages.answers = {0};
  PrintBooklet();
  ASSERT_EQ(messages.asked.size(), 2u);
  EXPECT_EQ(messages.asked[1][0], "&Both Sides by the Printer");
  EXPECT_THAT(print_dialogs.chosen_sides, ElementsAre(true, true));
  EXPECT_EQ(printer.documents, 2);
  EXPECT_THAT(printer.paper_sides,
              ElementsAre(booklet::PaperSides::kAsChosen, booklet::PaperSides::kAsChosen));
}

// Both Sides on a printer that will not print them on the short edge: said before anything is
// sent, with the way out of printing one side at a time.
TEST_F(BookletPrintingTest, BothSidesOnAPrinterThatWillNotIsSaidBeforeSending) {
  using Sides = qt::PrintChoice::Sides;
  const struct {
    const char* name;
    bool can;
    Sides sides;
    const char* said;
  } printers[] = {
      {"one-sided printer", false, Sides::kOne, "The printer \"desk\" cannot print on both sides"},
      {"two-sided switched off", true, Sides::kOne, "print on one side of the paper only"},
      {"long edge", true, Sides::kLongEdge, "the backs would come out upside down"},
  };
  const struct {
    int answer;
    int documents;
    std::vector<booklet::PaperSides> sides;
  } answers[] = {
      {0, 2, {booklet::PaperSides::kOneSide, booklet::PaperSides::kOneSide}},  // one at a time
      {1, 1, {booklet::PaperSides::kAsChosen}},                                // print anyway
      {2, 0, {}},                                                              // cancel
  };
  LoadBook(8);
  for (const auto& p : printers) {
    for (const auto& a : answers) {
      SCOPED_TRACE(std::string(p.name) + ", answer " + std::to_string(a.answer));
      print_dialogs.both_sides = p.can;
      print_dialogs.sides_in_dialog = p.sides;
      messages = {};
      printer.documents = 0;
      printer.paper_sides.clear();
      messages.answers = {p.can ? 0 : 1, a.answer, 0};  // both sides; then the answer; the backs
      PrintBooklet();
      ASSERT_GE(messages.asked.size(), 2u);
      EXPECT_THAT(messages.shown[1].text.toStdString(), HasSubstr(p.said));
      // On the long edge the backs can be turned for the print as well.
      if (p.sides == Sides::kLongEdge) {
        EXPECT_THAT(messages.asked[1],
                    ElementsAre("One Side at a Time", "Print Anyway", "Cancel", "Turn the Backs"));
      } else {
        EXPECT_THAT(messages.asked[1], ElementsAre("One Side at a Time", "Print Anyway", "Cancel"));
      }
      EXPECT_EQ(printer.documents, a.documents);
      EXPECT_EQ(printer.paper_sides, a.sides);
    }
  }
  // Where the printer prints both sides as the dialog set them, nothing is asked.
  print_dialogs.both_sides = true;
  print_dialogs.sides_in_dialog.reset();
  messages = {};
  messages.answers = {0};
  PrintBooklet();
  EXPECT_EQ(messages.asked.size(), 1u);
}

// Rows wider than their column are counted before printing; the user may print them cut or not
// at all. Here a row of 20 characters or more does not fit.
TEST_F(BookletPrintingTest, RowsThatWillBeCutAreCountedBeforePrinting) {
  printer.fits = [](std::string_view text, float, float) { return text.size() < 20; };
  printer.paper = {16000, 8000};  // where both columns end
  const QString path = Path(QStringLiteral("long.txt"));
  ASSERT_TRUE(support::WriteBook(
      path, {"short", "#NP", "#NP", "a row too long for the page", "and another row too long",
             "#NP", "#NP", "one more row that is too long"}));
  Load(path);
  ASSERT_EQ(booklet::PageTotal(window.book()), 8);
  messages.answers = {0, 1};  // both sides; cancel at the rows
  PrintBooklet();
  ASSERT_EQ(messages.asked.size(), 2u);
  EXPECT_EQ(messages.shown[1].text,
            "3 rows are longer than the page and will be cut; the first is on page 3.");
  EXPECT_THAT(messages.asked[1], ElementsAre("Print Anyway", "Cancel", "Wrap Long Lines"));
  EXPECT_EQ(printer.documents, 0);

  messages = {};
  messages.answers = {0, 0};
  PrintBooklet();
  EXPECT_EQ(printer.documents, 1);

  // Print This Page asks the same, for its own two pages.
  messages = {};
  messages.answers = {1};
  TypePage(QStringLiteral("5"));
  Trigger("mnuPrintPages");
  ASSERT_EQ(messages.asked.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "1 row is longer than the page and will be cut; it is on page 5.");
  EXPECT_EQ(printer.documents, 1);
  EXPECT_EQ(PageText(), "5");
}

// The rows are measured on a thread of their own: the window's events run meanwhile (a zero timer
// started at the question before fires while the first row is measured), the progress shows once
// the count takes a while, and its Cancel stops the count, with nothing printed.
TEST_F(BookletPrintingTest, CutRowsAreCountedOffTheWindowsThreadAndTheCountCanBeCancelled) {
  LoadBook(8);
  std::mutex mutex;
  std::condition_variable changed;
  bool timer_fired = false;
  bool cancelled = false;
  std::vector<std::thread::id> measured_on;
  const auto set = [&](bool& flag) {
    const std::lock_guard lock(mutex);
    flag = true;
    changed.notify_all();
  };
  // The paper question, the last before the count.
  messages.on_show = [&](const support::Message&) {
    QTimer::singleShot(0, &window, [&] { set(timer_fired); });
  };
  QTimer cancel;
  QObject::connect(&cancel, &QTimer::timeout, &window, [&] {
    auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("cutRowsProgress"));
    if (!progress || !progress->isVisible() || cancelled) return;
    EXPECT_EQ(progress->windowTitle(), "Print Booklet");
    EXPECT_TRUE(progress->labelText().startsWith("Counting the rows that will be cut"));
    progress->findChild<QPushButton*>()->click();
    set(cancelled);
  });
  cancel.start(10);
  printer.fits = [&](std::string_view, float, float) {
    std::unique_lock lock(mutex);
    measured_on.push_back(std::this_thread::get_id());
    // The first row waits, bounded should the window's thread never get to it.
    if (measured_on.size() == 1) {
      changed.wait_for(lock, std::chrono::seconds(20), [&] { return timer_fired && cancelled; });
    }
    return true;
  };
  messages.answers = {0};
  PrintBooklet();

  EXPECT_TRUE(timer_fired);
  EXPECT_TRUE(cancelled);
  ASSERT_FALSE(measured_on.empty());
  EXPECT_NE(measured_on.front(), std::this_thread::get_id());
  EXPECT_EQ(printer.documents, 0);
  EXPECT_THAT(printer.printed, IsEmpty());
  ASSERT_EQ(messages.asked.size(), 1u);  // the paper question alone
  EXPECT_EQ(messages.shown.back().text,
            "Printing was cancelled: nothing of the booklet was printed.");
  EXPECT_EQ(print_dialogs.restored, 1);
}

// Wrap Long Lines, offered beside the cut rows, prints nothing: the box is checked, the book laid
// out again in rows that fit, and the user told to print again; then nothing is cut any more.
TEST_F(BookletPrintingTest, CutRowsCanBeWrappedInsteadAndNothingPrintsUntilAsked) {
  printer.fits = [](std::string_view text, float, float) { return text.size() < 20; };
  printer.paper = {16000, 8000};
  printer.character_width = 400;  // 18 characters fit the narrower page
  const QString path = Path(QStringLiteral("long.txt"));
  ASSERT_TRUE(support::WriteBook(path, {"short", "a row too long for the page"}));
  Load(path);
  auto* wrap = Child<QCheckBox>("chkWrap");
  ASSERT_FALSE(wrap->isChecked());
  for (const char* command : {"mnuPrintPages", "mnuPrintBooklet"}) {
    SCOPED_TRACE(command);
    wrap->setChecked(false);
    messages = {};
    // Print Booklet asks how the paper goes first: both sides.
    messages.answers =
        std::string(command) == "mnuPrintPages" ? std::deque<int>{2} : std::deque<int>{0, 2};
    Trigger(command);
    EXPECT_EQ(printer.documents, 0);
    EXPECT_TRUE(wrap->isChecked());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.startsWith("Long lines are now wrapped"));
  }
  // Wrapped, the rows fit: nothing is asked about them, and the page prints.
  messages = {};
  Trigger("mnuPrintPages");
  EXPECT_TRUE(messages.asked.empty());
  EXPECT_EQ(printer.documents, 1);
}

// The answer to how the paper goes is offered first the next time, for the printer it was given
// for; another printer, or a file, keeps the default of its own.
// The paper answer is filed under the printer the booklet went to, the one the print dialog left
// chosen, and offered first the next time the booklet goes to that printer; on a fresh home too,
// where Printer Setup never named one.
TEST_F(BookletPrintingTest, TheLastAnswerForThePrinterThatPrintedIsOfferedFirst) {
  LoadBook(8);
  qt::Settings settings(Path(QStringLiteral("quillory.conf")));
  Services remembering = with_dialogs;
  remembering.settings = &settings;
  const auto print_booklet = [&] { BookletPrinting(remembering, &window).Run(window.state()); };
  const QString both = QStringLiteral("&Both Sides by the Printer");
  const QString one = QStringLiteral("&One Side at a Time");
  const auto first_answer = [&](const QString& printer) {
    print_dialogs.printer = printer;
    messages = {};
    messages.answers = {2};  // cancel at once
    print_booklet();
    return messages.asked.empty() ? QString() : messages.asked[0].value(0);
  };
  EXPECT_EQ(first_answer(QStringLiteral("desk")), both);  // the printer prints both sides

  // Offered for "desk", one side at a time goes to "hall", picked in the print dialog; the turn
  // of the stack is cancelled.
  print_dialogs.printer = QStringLiteral("desk");
  print_dialogs.printer_in_dialog = QStringLiteral("hall");
  messages = {};
  messages.answers = {1, 2};
  print_booklet();
  ASSERT_EQ(printer.documents, 1);
  print_dialogs.printer_in_dialog.reset();
  EXPECT_EQ(first_answer(QStringLiteral("hall")), one);
  EXPECT_EQ(first_answer(QStringLiteral("desk")), both);
  EXPECT_EQ(settings.Recall(qt::choices::kPaperPass), std::nullopt);  // under no printer

  // A cancelled print dialog sent nothing, and files nothing.
  print_dialogs.print_from_dialog = false;
  messages = {};
  messages.answers = {1};
  print_booklet();
  EXPECT_EQ(first_answer(QStringLiteral("desk")), both);
  // Printing into a file has no paper: the printer's own default.
  print_dialogs.to_file = true;
  EXPECT_EQ(first_answer(QStringLiteral("hall")), both);
}

// The printer the paper answer is remembered for is the printer port's alone: without the print
// dialogs no printer is known, and the name Printer Setup filed in the settings is not read again.
TEST_F(BookletPrintingTest, WithoutThePrintDialogsNoPrintersAnswerIsOffered) {
  LoadBook(8);
  qt::Settings settings(Path(QStringLiteral("quillory.conf")));
  settings.Remember(qt::choices::kPrinterName, QStringLiteral("desk"));
  settings.Remember(qt::choices::kPaperPass, QStringLiteral("both sides"), QStringLiteral("desk"));
  Services remembering = services;
  remembering.settings = &settings;
  messages.answers = {0, 1};  // one side at a time; the backs last to first
  BookletPrinting(remembering, &window).Run(window.state());
  ASSERT_FALSE(messages.asked.empty());
  EXPECT_EQ(messages.asked[0].value(0), QStringLiteral("&One Side at a Time"));
  EXPECT_EQ(printer.documents, 2);
  // Nor is the answer filed under that name.
  EXPECT_EQ(settings.Recall(qt::choices::kPaperPass, QStringLiteral("desk")),
            QStringLiteral("both sides"));
}

// One side at a time is previewed as it prints, the fronts first; the preview says so inside.
TEST_F(BookletPrintingTest, OneSideAtATimeIsPreviewedInTheOrderItPrints) {
  print_dialogs.both_sides = false;
  LoadBook(12);
  messages.answers = {0, 2};  // one side at a time; cancel at the turn
  PrintBooklet();
  EXPECT_THAT(
      PrintedSides(print_dialogs.preview.printed),
      ElementsAre(Side{12, 1}, Side{10, 3}, Side{8, 5}, Side{2, 11}, Side{4, 9}, Side{6, 7}));
  ASSERT_EQ(print_dialogs.preview_notes.size(), 1);
  EXPECT_THAT(print_dialogs.preview_notes[0].toStdString(),
              HasSubstr("The fronts of the 3 sheets come first (pages 1 to 3 of the preview)"));
  EXPECT_EQ(print_dialogs.requests[0].sides, 6);
  EXPECT_FALSE(print_dialogs.requests[0].both_sides);
}

// One sheet has no order to choose for its back; the messages speak of one sheet.
TEST_F(BookletPrintingTest, OneSheetIsTurnedWithoutAskingForTheOrder) {
  print_dialogs.both_sides = false;
  LoadBook(4);
  messages.answers = {0, 1};  // one side at a time; cancel at the turn
  PrintBooklet();
  ASSERT_EQ(messages.asked.size(), 2u);
  EXPECT_THAT(messages.asked[1], ElementsAre("Print the Back", "Cancel", "Turn the Back"));
  EXPECT_THAT(messages.shown[1].text.toStdString(),
              HasSubstr("The front of the sheet with pages 4 and 1 went to the printer."));
  EXPECT_EQ(messages.shown[2].text, "The back was not printed. The front went to the printer.");
}

// A range of sheet sides, numbered as the preview numbers them, reprints the whole sheets that
// hold them, fronts and backs, and says so first when that is more than was typed.
TEST_F(BookletPrintingTest, RangeOfSheetSidesReprintsTheWholeSheetsThatHoldThem) {
  struct Case {
    int pages;
    bool both_sides;  // the printer prints both sides; else one side at a time
    std::pair<std::int64_t, std::int64_t> range;
    const char* told;  // before printing; "" for nothing
    std::deque<int> answers;
    std::vector<Side> printed;
    const char* name;  // of the last job
  };
  const Case cases[] = {
      // A sheet's back on the next sheet's front: both sheets.
      {12,
       true,
       {2, 3},
       "Sides 2 to 3 belong to sheets 1 and 2: both sheets will be printed, fronts and backs.",
       {0, 0},
       {{12, 1}, {2, 11}, {10, 3}, {4, 9}},
       "book.txt, booklet, sheets 1 to 2"},
      {12,
       true,
       {2, 2},
       "Side 2 belongs to sheet 1: the sheet will be printed, front and back.",
       {0, 0},
       {{12, 1}, {2, 11}},
       "book.txt, booklet, sheet 1"},
      // Whole sheets already: nothing to say.
      {12, true, {3, 4}, "", {0}, {{10, 3}, {4, 9}}, "book.txt, booklet, sheet 2"},
      // Declined: nothing prints.
      {12, true, {2, 3}, "Sides 2 to 3 belong", {0, 1}, {}, ""},
      // One side at a time, 8 pages: sheet 2's front and both backs are sheets 1 and 2, and
      // the backs go on the fronts printed for them.
      {8,
       false,
       {2, 4},
       "Sides 2 to 4 belong to sheets 1 and 2: both sheets will be printed, fronts and backs.",
       {0, 0, 0},
       {{8, 1}, {6, 3}, {2, 7}, {4, 5}},
       "book.txt, booklet backs, sheets 1 to 2"},
      {12,
       false,
       {5, 6},
       "Sides 5 to 6 belong to sheets 2 and 3: both sheets will be printed, fronts and backs.",
       {0, 0, 0},
       {{10, 3}, {8, 5}, {4, 9}, {6, 7}},
       "book.txt, booklet backs, sheets 2 to 3"},
      {12,
       false,
       {2, 4},
       "Sides 2 to 4 lie on sheets 1 to 3: all 3 sheets will be printed, fronts and backs.",
       {0, 0, 0},
       {{12, 1}, {10, 3}, {8, 5}, {2, 11}, {4, 9}, {6, 7}},
       "book.txt, booklet backs, sheets 1 to 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pages) + (c.both_sides ? " both sides " : " one side ") +
                 std::to_string(c.range.first) + "-" + std::to_string(c.range.second));
    print_dialogs.both_sides = c.both_sides;
    print_dialogs.range = c.range;
    printer.printed.clear();
    printer.document_name.clear();
    messages = {};
    messages.answers = c.answers;
    LoadBook(c.pages);
    PrintBooklet();
    ASSERT_GE(messages.shown.size(), 2u);
    if (*c.told != '\0') {
      EXPECT_THAT(messages.shown[1].text.toStdString(), ::testing::StartsWith(c.told));
      EXPECT_THAT(messages.asked[1], ElementsAre("Print", "Cancel"));
    } else {
      EXPECT_THAT(messages.shown[1].text.toStdString(), HasSubstr("Done"));
    }
    EXPECT_THAT(PrintedSides(printer.printed), ElementsAreArray(c.printed));
    EXPECT_EQ(printer.document_name, c.name);
  }
}

// Odd or even pages alone would mix the sides of different sheets: refused before anything prints.
TEST_F(BookletPrintingTest, PageSetOfOddOrEvenPagesIsRefusedBeforePrinting) {
  LoadBook(12);
  for (const auto set : {qt::PrintChoice::PageSet::kOdd, qt::PrintChoice::PageSet::kEven}) {
    for (const bool both_sides : {true, false}) {
      print_dialogs.both_sides = both_sides;
      print_dialogs.page_set = set;
      messages = {};
      messages.answers = {0, 0, 0};
      const int restored = print_dialogs.restored;
      PrintBooklet();
      EXPECT_THAT(printer.printed, IsEmpty());
      ASSERT_EQ(messages.shown.size(), 2u);
      EXPECT_EQ(messages.shown[1].style, qt::MessageStyle::kExclamation);
      EXPECT_THAT(messages.shown[1].text.toStdString(),
                  HasSubstr(set == qt::PrintChoice::PageSet::kOdd ? "the odd pages only"
                                                                  : "the even pages only"));
      EXPECT_THAT(messages.shown[1].text.toStdString(), HasSubstr("Nothing was printed."));
      EXPECT_EQ(print_dialogs.restored, restored + 1);
    }
  }
}

// Once the paper is printed the user is told it is done and how to fold it; the progress window
// is gone by then, also where the document waits in a stopped queue.
TEST_F(BookletPrintingTest, DoneSaysHowToFoldAfterTheProgressHasGone) {
  const auto progress_shown = [this] {
    auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("bookletProgress"));
    return progress && progress->isVisible();
  };
  // The progress is shown as a long print would show it.
  printer.on_print = [this](const support::Printed&) {
    if (auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("bookletProgress"))) {
      progress->show();
    }
  };
  std::vector<bool> progress_at_message;
  messages.on_show = [&](const support::Message&) {
    progress_at_message.push_back(progress_shown());
  };
  const struct {
    int pages;
    std::deque<int> answers;  // sections, paper
    const char* told;
  } cases[] = {
      {4, {0}, "Done: 1 sheet. Fold it with pages 4 and 1 outside."},
      {24, {0}, "Done: 6 sheets. Lay them with pages 24 and 1 outside, nest them, fold."},
      {88,
       {0, 0},
       "Done: 22 sheets in 2 sections of 11 sheets. Fold each section on its own: lay its sheets "
       "with its last and first page outside (pages 44 and 1 for the first section), nest them, "
       "fold. Then stack the folded sections in order."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages);
    LoadBook(c.pages);
    messages.shown.clear();
    messages.answers = c.answers;
    progress_at_message.clear();
    PrintBooklet();
    EXPECT_EQ(messages.shown.back().text, c.told);
    EXPECT_EQ(messages.shown.back().style, qt::MessageStyle::kOkOnly);
    EXPECT_THAT(progress_at_message, ::testing::Each(false));
  }
  // One side at a time: told after the backs, not after the fronts.
  print_dialogs.both_sides = false;
  LoadBook(24);
  messages.shown.clear();
  messages.answers = {0, 0};
  PrintBooklet();
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[2].text,
            "Done: 6 sheets. Lay them with pages 24 and 1 outside, nest them, fold.");
  // A stopped queue: where the booklet waits is told instead, with the progress gone.
  print_dialogs.both_sides = true;
  printer.waiting = booklet::QueueHold{};
  printer.waiting->printer = "desk";
  messages.shown.clear();
  messages.answers = {0};
  progress_at_message.clear();
  PrintBooklet();
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_THAT(messages.shown[1].text.toStdString(), ::testing::Not(HasSubstr("Done")));
  EXPECT_THAT(progress_at_message, ::testing::Each(false));
}

// The test sheet: a front, the way to put it back, then a back that tells how the turn went.
TEST_F(BookletPrintingTest, TestSheetPrintsAFrontThenTellsHowToPutItBackThenItsBack) {
  LoadBook(8);
  messages.answers = {3, 0};  // a test sheet; print its back
  PrintBooklet();
  EXPECT_THAT(print_dialogs.preview_titles, IsEmpty());
  EXPECT_THAT(print_dialogs.chosen_sides, ElementsAre(false));
  EXPECT_EQ(printer.documents, 2);
  EXPECT_THAT(printer.paper_sides,
              ElementsAre(booklet::PaperSides::kOneSide, booklet::PaperSides::kOneSide));
  EXPECT_EQ(printer.document_name, "Quillory test sheet, back");
  ASSERT_GE(printer.printed.size(), 2u);
  EXPECT_EQ(printer.printed.front().text, "TEST SHEET, FRONT");
  EXPECT_THAT(messages.shown[1].text.toStdString(), HasSubstr("turn it over"));
  std::string back;
  for (const support::Printed& row : printer.printed) back += row.text + "\n";
  EXPECT_THAT(back, HasSubstr("TEST SHEET, BACK"));
  EXPECT_THAT(back, HasSubstr("Print the Backs Last to First"));

  // A file takes no test sheet.
  print_dialogs.file_chosen_in_dialog = true;
  messages = {};
  printer.documents = 0;
  messages.answers = {3};
  PrintBooklet();
  EXPECT_EQ(printer.documents, 0);
  EXPECT_THAT(messages.shown.back().text.toStdString(), HasSubstr("choose a printer for it"));
}

// After a test sheet the command goes on: the paper question comes again, led by what the sheet
// showed, and the booklet prints. A test sheet whose back was not printed ends the command.
TEST_F(BookletPrintingTest, AfterATestSheetTheBookletGoesOn) {
  LoadBook(8);
  messages.answers = {3, 0, 0};  // a test sheet; print its back; then both sides
  PrintBooklet();
  ASSERT_EQ(messages.asked.size(), 3u);
  EXPECT_THAT(messages.shown[2].text.toStdString(),
              ::testing::StartsWith("The test sheet went to the printer: its back says which "
                                    "choice to take for the booklet's backs."));
  EXPECT_THAT(messages.shown[2].text.toStdString(),
              HasSubstr("How does the paper go through the printer?"));
  EXPECT_EQ(messages.asked[2][0], "&Both Sides by the Printer");
  EXPECT_EQ(printer.documents, 3);  // the test sheet's two sides, then the booklet
  EXPECT_EQ(printer.document_name, "book.txt, booklet");
  EXPECT_THAT(PrintedSides(printer.printed),
              ElementsAre(Side{8, 1}, Side{2, 7}, Side{6, 3}, Side{4, 5}));

  messages = {};
  printer.documents = 0;
  messages.answers = {3, 1};  // a test sheet; its back cancelled
  PrintBooklet();
  EXPECT_EQ(messages.asked.size(), 2u);
  EXPECT_EQ(printer.documents, 1);
}

// 22 sheets are more than one fold holds: sections are offered before the preview, as even as 20
// sheets allow, and every job and message then names them.
TEST_F(BookletPrintingTest, AThickBookletIsOfferedSectionsFirst) {
  struct Case {
    const char* what;
    std::deque<int> answers;
    std::deque<std::optional<int>> numbers;
    const char* name;  // of the job; empty when nothing prints
    Side first;
    Side second_section;  // the first side of section 2
  };
  const Case cases[] = {
      {"in the sections offered",
       {0, 0},
       {},
       "book.txt, booklet in 2 sections of 11 sheets",
       {44, 1},
       {88, 45}},
      {"in sections of a size typed",
       {1, 0},
       {5},
       "book.txt, booklet in 5 sections of 5 sheets",
       {20, 1},
       {40, 21}},
      {"as one booklet", {2, 0}, {}, "book.txt, booklet", {88, 1}, {}},
      {"cancelled", {3}, {}, "", {}, {}},
      {"cancelled at the size", {1}, {std::nullopt}, "", {}, {}},
  };
  LoadBook(88);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.shown.clear();
    messages.asked.clear();
    messages.answers = c.answers;
    messages.numbers = c.numbers;
    printer.printed.clear();
    printer.document_name.clear();
    print_dialogs.preview_titles.clear();
    PrintBooklet();
    ASSERT_FALSE(messages.asked.empty());
    EXPECT_THAT(messages.asked[0],
                ElementsAre("In Sections", "Other Section Size…", "One Booklet", "Cancel"));
    EXPECT_THAT(messages.shown[0].text.toStdString(),
                ::testing::StartsWith("This booklet has 22 sheets. Folded as one it will not "
                                      "close or staple. Print it in sections?"));
    EXPECT_THAT(messages.shown[0].text.toStdString(), HasSubstr("2 sections of 11 sheets"));
    if (*c.name == '\0') {
      EXPECT_THAT(print_dialogs.preview_titles, IsEmpty());
      EXPECT_THAT(printer.printed, IsEmpty());
      continue;
    }
    EXPECT_EQ(printer.document_name, c.name);
    const std::vector<Side> sides = PrintedSides(printer.printed);
    ASSERT_EQ(sides.size(), 44u);
    EXPECT_EQ(sides[0], c.first);
    if (c.second_section != Side{}) {
      EXPECT_EQ(sides[static_cast<std::size_t>(2 * (c.first.first / 4))], c.second_section);
      ASSERT_EQ(print_dialogs.preview_titles.size(), 1);
      EXPECT_THAT(
          print_dialogs.preview_titles[0].toStdString(),
          HasSubstr("preview pages 1 to " + std::to_string(c.first.first / 2) + " are sides 1 to " +
                    std::to_string(c.first.first / 2) + " of section 1"));
    }
  }
}

TEST_F(BookletPrintingTest, TurningTheStackOfSectionsNamesThemAndTheirFirstSheet) {
  LoadBook(88);
  messages.answers = {0, 1, 0};  // in sections; one side at a time; the backs
  PrintBooklet();
  ASSERT_EQ(messages.asked.size(), 3u);
  EXPECT_THAT(messages.shown[2].text.toStdString(),
              HasSubstr("The fronts of the 22 sheets (2 sections of 11 sheets) went to the "
                        "printer."));
  EXPECT_THAT(messages.shown[2].text.toStdString(), HasSubstr("the sheet with pages 44 and 1"));
  EXPECT_EQ(printer.document_name, "book.txt, booklet backs in 2 sections of 11 sheets");
}

// A booklet that folds as one is not asked; Print in Sections asks it for the sheets per section.
TEST_F(BookletPrintingTest, PrintInSectionsOffersSectionsForAnyBooklet) {
  LoadBook(12);
  messages.answers = {0};
  messages.numbers = {1};
  Trigger("mnuPrintSections");
  ASSERT_EQ(messages.asked_numbers.size(), 1u);
  EXPECT_EQ(messages.asked_numbers[0], (std::array<int, 3>{2, 1, 3}));
  EXPECT_THAT(PrintedSides(printer.printed), ElementsAre(Side{4, 1}, Side{2, 3}, Side{8, 5},
                                                         Side{6, 7}, Side{12, 9}, Side{10, 11}));
  EXPECT_EQ(printer.document_name, "book.txt, booklet in 3 sections of 1 sheet");

  // Print Booklet asks nothing of sections here; nor does a size of every sheet make sections.
  messages.numbers = {3};
  messages.answers = {0};
  printer.printed.clear();
  Trigger("mnuPrintSections");
  EXPECT_EQ(printer.document_name, "book.txt, booklet");
  messages.asked.clear();
  messages.answers = {0};
  PrintBooklet();
  ASSERT_EQ(messages.asked.size(), 1u);
  EXPECT_EQ(messages.asked[0][0], "&Both Sides by the Printer");
  EXPECT_EQ(messages.asked_numbers.size(), 2u);
}

// A booklet whose last four pages are empty says so before anything else is asked: Leave Them
// Out, the default, Print All, or Cancel, which prints nothing.
TEST_F(BookletPrintingTest, TheLastFourEmptyPagesAreOfferedToBeLeftOut) {
  const QString path = Path(QStringLiteral("four.txt"));
  ASSERT_TRUE(support::WriteBook(path, {"a", "#NP", "b", "#NP", "c", "#NP", "d"}));
  Load(path);
  ASSERT_EQ(booklet::PageTotal(window.book()), 8);
  const struct {
    int answer;
    int previews;
    int documents;
    const char* title;  // a part of the preview's
    std::vector<Side> printed;
    const char* done;
  } cases[] = {
      {0,
       1,
       1,
       "4 pages on 2 sheet sides",
       {Side{4, 1}, Side{2, 3}},
       "Done: 1 sheet. Fold it with pages 4 and 1 outside."},
      {1,
       1,
       1,
       "8 pages on 4 sheet sides",
       {Side{8, 1}, Side{2, 7}, Side{6, 3}, Side{4, 5}},
       "Done: 2 sheets. Lay them with pages 8 and 1 outside, nest them, fold."},
      {2, 0, 0, "", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    messages = {};
    print_dialogs.preview_titles.clear();
    printer.documents = 0;
    printer.printed.clear();
    messages.answers = {c.answer, 0};  // the empty pages; then both sides by the printer
    PrintBooklet();
    ASSERT_GE(messages.asked.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The last 4 pages are empty: the booklet takes 2 sheets; without them it takes 1.");
    EXPECT_EQ(messages.shown[0].title, "Print Booklet");
    EXPECT_THAT(messages.asked[0], ElementsAre("Leave Them Out", "Print All", "Cancel"));
    // Asked first, before the sections and the paper.
    EXPECT_EQ(messages.asked.size(), c.answer == 2 ? 1u : 2u);
    ASSERT_EQ(print_dialogs.preview_titles.size(), c.previews);
    if (c.previews > 0) {
      EXPECT_THAT(print_dialogs.preview_titles[0].toStdString(), HasSubstr(c.title));
    }
    EXPECT_EQ(printer.documents, c.documents);
    EXPECT_EQ(PrintedSides(printer.printed), c.printed);
    if (c.documents > 0) {
      EXPECT_EQ(messages.shown.back().text.toStdString(), c.done);
    }
  }
  // One side at a time, left out: one sheet, turned without asking for the order.
  print_dialogs.both_sides = false;
  messages = {};
  printer.printed.clear();
  messages.answers = {0, 0, 0};  // leave them out; one side at a time; print the back
  PrintBooklet();
  ASSERT_EQ(messages.asked.size(), 3u);
  EXPECT_THAT(messages.shown[2].text.toStdString(),
              HasSubstr("The front of the sheet with pages 4 and 1 went to the printer."));
  EXPECT_EQ(PrintedSides(printer.printed), (std::vector<Side>{Side{4, 1}, Side{2, 3}}));
  EXPECT_EQ(messages.shown.back().text, "Done: 1 sheet. Fold it with pages 4 and 1 outside.");
  print_dialogs.both_sides = true;
  // A book with text on its fifth page is not asked about.
  LoadBook(8);
  messages = {};
  printer.documents = 0;
  messages.answers = {0};
  PrintBooklet();
  EXPECT_EQ(messages.asked.size(), 1u);
  EXPECT_EQ(printer.documents, 1);
}

// Where the print dialog turns the paper on its long edge, Turn the Backs sends the booklet as the
// dialog is set, for this print; the next asks again.
TEST_F(BookletPrintingTest, TurnTheBacksIsOfferedForTheLongEdge) {
  LoadBook(8);
  print_dialogs.sides_in_dialog = qt::PrintChoice::Sides::kLongEdge;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    messages = {};
    printer.documents = 0;
    printer.paper_sides.clear();
    printer.calls.clear();
    messages.answers = {0, 3};  // both sides; turn the backs
    PrintBooklet();
    ASSERT_EQ(messages.asked.size(), 2u);
    EXPECT_THAT(messages.shown[1].text.toStdString(),
                HasSubstr("Turn the Backs sends it so too, with every back turned half a turn"));
    EXPECT_EQ(printer.documents, 1);
    EXPECT_THAT(printer.paper_sides, ElementsAre(booklet::PaperSides::kAsChosen));
    // The backs are drawn turned, the fronts as they are.
    EXPECT_EQ(std::count(printer.calls.begin(), printer.calls.end(), "side true 0 0"), 2);
    EXPECT_EQ(messages.shown.back().text,
              "Done: 2 sheets. Lay them with pages 8 and 1 outside, nest them, fold.");
  }
}

// Backs turned in Booklet Layout ask the print dialog for the long edge; a dialog left on the short
// edge is told, and Print Backs Upright sends the booklet with its backs as they are, for this
// print. A file says how to print it.
TEST_F(BookletPrintingTest, TurnedBacksGoOnTheLongEdge) {
  LoadBook(8);
  window.findChild<QAction*>(QStringLiteral("mnuBookletLayout"))->trigger();
  auto* layout = window.findChild<QDialog*>(QStringLiteral("BookletLayout"));
  ASSERT_NE(layout, nullptr);
  layout->findChild<QCheckBox*>(QStringLiteral("chkTurnBacks"))->setChecked(true);
  QTest::mouseClick(layout->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);

  const struct {
    qt::PrintChoice::Sides sides;
    std::vector<int> answers;
    std::size_t asked;
    int turned_backs;
  } cases[] = {
      {qt::PrintChoice::Sides::kLongEdge, {0}, 1, 2},
      {qt::PrintChoice::Sides::kShortEdge, {0, 3}, 2, 0},
  };
  for (const auto& c : cases) {
    messages = {};
    print_dialogs.requests.clear();
    printer.documents = 0;
    printer.calls.clear();
    print_dialogs.sides_in_dialog = c.sides;
    messages.answers = {c.answers.begin(), c.answers.end()};
    PrintBooklet();
    ASSERT_EQ(print_dialogs.requests.size(), 1u);
    EXPECT_TRUE(print_dialogs.requests[0].long_edge);
    ASSERT_EQ(messages.asked.size(), c.asked);
    EXPECT_THAT(messages.shown[0].text.toStdString(),
                HasSubstr("turning it over on the long edge, as the backs are turned for"));
    if (c.asked == 2) {
      EXPECT_THAT(messages.shown[1].text.toStdString(),
                  HasSubstr("but Booklet Layout turns the backs for a printer that turns it on "
                            "its long edge"));
      EXPECT_THAT(messages.asked[1], ElementsAre("One Side at a Time", "Print Anyway", "Cancel",
                                                 "Print Backs Upright"));
    }
    EXPECT_EQ(printer.documents, 1);
    EXPECT_EQ(std::count(printer.calls.begin(), printer.calls.end(), "side true 0 0"),
              c.turned_backs);
  }
}

// The preview's title names the paper it lays the sheet sides out on, when that is known.
TEST_F(BookletPrintingTest, ThePreviewsTitleNamesThePaper) {
  const support::EnglishLocale english;  // "215.9 mm" whatever the suite's locale
  LoadBook(8);
  const struct {
    std::optional<booklet::PaperSize> paper;
    const char* ends;
  } cases[] = {
      {booklet::PaperSize{"A5", 148, 210}, "4 sheet sides. A5, 148 × 210 mm pages"},
      {booklet::PaperSize{"Letter", 215.9, 279.4}, "4 sheet sides. Letter, 215.9 × 279.4 mm pages"},
      {booklet::PaperSize{"", 100, 150}, "4 sheet sides. 100 × 150 mm pages"},
      {std::nullopt, "4 sheet sides"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ends);
    print_dialogs.paper = c.paper;
    print_dialogs.preview_titles.clear();
    messages = {};
    messages.answers = {0};
    print_dialogs.print_from_preview = false;
    PrintBooklet();
    ASSERT_EQ(print_dialogs.preview_titles.size(), 1);
    EXPECT_TRUE(print_dialogs.preview_titles[0].endsWith(QString::fromUtf8(c.ends)))
        << print_dialogs.preview_titles[0].toStdString();
  }
}

// One side at a time offers to turn the backs at the turn of the stack; the order is asked then,
// and one sheet has none to ask.
TEST_F(BookletPrintingTest, OneSideAtATimeOffersToTurnTheBacks) {
  print_dialogs.both_sides = false;
  const struct {
    int pages;
    std::deque<int> answers;
    std::size_t questions;
    int documents;
    const char* last_name;
    long turned;  // the backs drawn turned
  } cases[] = {
      {12, {0, 3, 1}, 3, 2, "book.txt, booklet backs last to first", 3},  // turned, last to first
      {12, {0, 3, 2}, 3, 1, "book.txt, booklet fronts", 0},               // turned, then cancelled
      {4, {0, 2}, 2, 2, "book.txt, booklet backs", 1},                    // one sheet, turned
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages);
    LoadBook(c.pages);
    messages = {};
    printer.documents = 0;
    printer.calls.clear();
    messages.answers = c.answers;
    PrintBooklet();
    ASSERT_EQ(messages.asked.size(), c.questions);
    EXPECT_THAT(messages.shown[1].text.toStdString(),
                HasSubstr("If this printer brings backs out upside down (as a test sheet shows)"));
    if (c.questions == 3) {
      EXPECT_THAT(messages.shown[2].text.toStdString(),
                  HasSubstr("The backs will be printed turned half a turn."));
      EXPECT_THAT(messages.asked[2],
                  ElementsAre("Print the Backs", "Print the Backs Last to First", "Cancel"));
    }
    EXPECT_EQ(printer.documents, c.documents);
    EXPECT_EQ(printer.document_name, c.last_name);
    EXPECT_EQ(std::count(printer.calls.begin(), printer.calls.end(), "side true 0 0"), c.turned);
  }
}

}  // namespace
}  // namespace quillory::windows
