// SPDX-License-Identifier: GPL-3.0-or-later
// The print flow through a stand-in voice: what it tells and asks, in order, and what prints, for
// a voice that asks (the window) and one that cannot (booklet-print).
#include "qt/printflow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "support/books.h"
#include "support/englishlocale.h"
#include "support/recordingprinter.h"

namespace quillory::qt {
namespace {

using ::testing::ElementsAre;
using Hold = booklet::QueueHold;
using Outcome = PrintFlow::Outcome;

// Writes down what the flow says ("note: ...", "ask: ... [Print|Cancel]") and answers from a
// script, or, when it cannot ask, takes the unasked answer as booklet-print does.
class ScriptedVoice final : public PrintVoice {
 public:
  // One flag sets the whole part the voice plays: whether it can ask, which advice the messages
  // carry, and whether Ask reads the script or takes the unasked answer.
  explicit ScriptedVoice(bool can_ask) : can_ask_(can_ask) {}
  PrintAdvice Advice() const override {
    return can_ask_ ? PrintAdvice::kWindow : PrintAdvice::kTool;
  }
  bool CanAsk() const override { return can_ask_; }
  // Plain digits without group separators, so that the expected texts do not hang on the locale.
  QString Number(std::int64_t n) const override { return QString::number(n); }
  // Kinds other than kFailure and kDone are written down as "note: ", so a new kind would pass for
  // a note until it gets a prefix of its own.
  void Tell(const QString& text, Told kind) override {
    const char* what = kind == Told::kFailure ? "failure: "
                       : kind == Told::kDone  ? "done: "
                                              : "note: ";
    said.push_back(what + text.toStdString());
  }
  // The question is written down before it is settled whether it can be asked, so a voice that
  // cannot ask still shows its text in the list. The answer is an index into question.answers:
  // with [Print Anyway|Cancel|Wrap Long Lines], 2 means wrap.
  int Ask(const PrintQuestion& question) override {
    said.push_back("ask: " + question.text.toStdString() + " [" +
                   question.answers.join('|').toStdString() + "]");
    if (!can_ask_) return question.unasked;
    // A script that has run out answers as a closed dialog does, with cancel. A row that forgets
    // an answer therefore ends in a cancelled job and does not hang.
    if (answers.empty()) return question.cancel;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }

  // What was told and what was asked share one list, so comparing it checks their order as well as
  // their words.
  std::vector<std::string> said;
  // Taken from the front, one for each question asked. Answers left over are not reported; an
  // unasked question shows as a line missing from said.
  std::deque<int> answers;

 private:
  bool can_ask_;
};

// Both holds have an empty reason, so the texts below have no brackets after "stopped" or
// "accepting jobs".
const Hold kStopped{Hold::Kind::kStopped, "office", ""};
const Hold kRejecting{Hold::Kind::kRejecting, "office", ""};
constexpr char kWillWait[] =
    "ask: The printer \"office\" is stopped: the page will wait in its queue until the printer "
    "is started. [Print Anyway|Cancel]";
constexpr char kWaits[] =
    "note: The printer \"office\" is stopped: the page went to its queue and will wait there until "
    "the printer is started.";
constexpr char kOneCut[] =
    "ask: 1 row is longer than the page and will be cut; it is on page 3. [Print|Cancel]";
constexpr char kTwoCutWrap[] =
    "ask: 2 rows are longer than the page and will be cut; the first is on page 5. [Print "
    "Anyway|Cancel|Wrap Long Lines]";

// The queue asked, then the job sent: Print This Page's steps and booklet-print's.
TEST(PrintFlowTest, TellsAndAsksInOrderAndPrintsWhatWasAnswered) {
  // The failure that the last row gives its printer. Its kind and queue name come back in the
  // message that row expects.
  const booklet::PrintFailure failed =
      support::FailureOf(booklet::PrintFailure::Kind::kPrinterFailed, "office", "");
  struct Case {
    const char* name;
    bool can_ask;
    // Any hold is put into queue_hold, which stands for the state before the print; a stopped one
    // is put into waiting as well, for the state afterwards.
    std::optional<Hold> hold;             // the queue's, before and after the print
    std::optional<booklet::CutRows> cut;  // nothing: the count was cancelled
    bool offer_wrap;
    std::deque<int> answers;
    std::optional<booklet::PrintFailure> failure;
    // Tells the two ways of cancelling apart: Cancel at the question about the queue leaves this
    // empty, while Cancel at the cut rows gives kCancelled, because Send had already begun.
    std::optional<Outcome> outcome;  // nothing when the queue stopped it
    // A print that fails still counts as one document; a job stopped before printing counts none.
    int documents;
    std::vector<std::string> said;
  };
  const booklet::CutRows none{0, 0};
  // The number of cut rows, then the page of the first: {1, 3} reads "1 row is longer ... it is on
  // page 3", and {2, 5} reads "2 rows are longer ... the first is on page 5".
  const booklet::CutRows one{1, 3};
  const booklet::CutRows two{2, 5};
  const Case cases[] = {
      {"prints and is done",
       true,
       std::nullopt,
       none,
       false,
       {},
       std::nullopt,
       Outcome::kPrinted,
       1,
       {"done: Done."}},
      {"queue refuses",
       true,
       kRejecting,
       none,
       false,
       {},
       std::nullopt,
       std::nullopt,
       0,
       {"failure: The page was not printed: the printer \"office\" is not accepting jobs.\n\nThe "
        "printer's administrator can let it take jobs again (cupsaccept office); or choose "
        "another printer in Printer Setup."}},
      {"queue refuses the tool",
       false,
       kRejecting,
       none,
       false,
       {},
       std::nullopt,
       std::nullopt,
       0,
       {"failure: The page was not printed: the printer \"office\" is not accepting jobs. The "
        "printer's administrator can let it take jobs again (cupsaccept office); or make another "
        "printer the default."}},
      {"queue holds, printed anyway",
       true,
       kStopped,
       none,
       false,
       {0},
       std::nullopt,
       Outcome::kPrinted,
       1,
       {kWillWait, kWaits}},
      {"queue holds, cancelled",
       true,
       kStopped,
       none,
       false,
       {1},
       std::nullopt,
       std::nullopt,
       0,
       {kWillWait}},
      {"queue holds the tool's page: said once",
       false,
       kStopped,
       none,
       false,
       {},
       std::nullopt,
       Outcome::kPrinted,
       1,
       {kWillWait}},
      {"cut rows printed",
       true,
       std::nullopt,
       one,
       false,
       {0},
       std::nullopt,
       Outcome::kPrinted,
       1,
       {kOneCut, "done: Done."}},
      {"cut rows cancelled",
       true,
       std::nullopt,
       one,
       false,
       {1},
       std::nullopt,
       Outcome::kCancelled,
       0,
       {kOneCut}},
      {"cut rows wrapped",
       true,
       std::nullopt,
       two,
       true,
       {2},
       std::nullopt,
       Outcome::kWrap,
       0,
       {kTwoCutWrap}},
      {"cut rows printed anyway",
       true,
       std::nullopt,
       two,
       true,
       {0},
       std::nullopt,
       Outcome::kPrinted,
       1,
       {kTwoCutWrap, "done: Done."}},
      {"cut rows told by the tool, printed",
       false,
       std::nullopt,
       one,
       false,
       {},
       std::nullopt,
       Outcome::kPrinted,
       1,
       {kOneCut, "done: Done."}},
      {"count cancelled",
       true,
       std::nullopt,
       std::nullopt,
       false,
       {},
       std::nullopt,
       Outcome::kCancelled,
       0,
       {"note: Cancelled."}},
      {"print fails",
       true,
       std::nullopt,
       none,
       false,
       {},
       failed,
       Outcome::kFailed,
       1,
       {"failure: The page was not printed: printing on the printer \"office\" failed.\n\nPrint "
        "again; if it fails again, choose another printer."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::RecordingPrinter printer;
    printer.queue_hold = c.hold;
    // Once the job is sent, this hold turns "done: Done." into the note that the page waits. The
    // tool's row expects no such note, as the question it could not ask has already said so. A
    // rejecting queue ends the flow before this could matter.
    if (c.hold && c.hold->kind == Hold::Kind::kStopped) printer.waiting = c.hold;
    printer.failure = c.failure;
    ScriptedVoice voice(c.can_ask);
    voice.answers = c.answers;
    PrintFlow flow(printer, voice);
    PrintFlow::Job job;
    job.ticket = {PrintFlow::JobName(QStringLiteral("book.txt"), 1, 4)};
    job.count_cut_rows = [&] { return c.cut; };
    job.offer_wrap = c.offer_wrap;
    // Prints one row and ends the document. When EndDoc fails, the reason it leaves in why is what
    // the flow words as the failure message.
    job.print = [](booklet::Printer& onto, booklet::PrintFailure* why) {
      onto.Print("row");
      return onto.EndDoc(why) ? booklet::BookletStatus::kPrinted : booklet::BookletStatus::kFailed;
    };
    job.cancelled = QStringLiteral("Cancelled.");
    job.done = QStringLiteral("Done.");
    std::optional<Outcome> outcome;
    // The queue comes first: when CheckQueue says no, Send is not called, so the cut rows are
    // neither counted nor asked about.
    if (flow.CheckQueue(PrintTask::kPage)) outcome = flow.Send(job);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(printer.documents, c.documents);
    EXPECT_EQ(voice.said, c.said);
    if (c.documents > 0) {
      // JobName was given 1 and 4, and the name lists them as "pages 4 and 1". There is a name to
      // check only where a document was printed.
      EXPECT_EQ(printer.document_name, "book.txt, pages 4 and 1");
    }
  }
}

// The cut-rows question names the space kept free at the fold, and the creep held back at it is
// told with it, or on its own when no row is cut; without either the texts are as they always were.
TEST(PrintFlowTest, TheCutRowsNameTheSpaceAtTheFoldAndTheCreepHeldBack) {
  const support::EnglishLocale english;  // "12.5 mm" whatever the suite's locale
  // Runs the cut-rows step alone, with a new printer and voice for each call, and hands back what
  // was said. The scripted 0 goes unused where nothing is asked.
  const auto said = [](booklet::CutRows cut) {
    support::RecordingPrinter printer;
    ScriptedVoice voice(true);
    voice.answers = {0};
    PrintFlow flow(printer, voice);
    PrintFlow::Job job;
    job.count_cut_rows = [&] { return std::optional(cut); };
    // kPrinted here means that the job may go on: job.print is not set, and nothing has been
    // printed yet.
    EXPECT_EQ(flow.AcceptCutRows(job), Outcome::kPrinted);
    return voice.said;
  };
  booklet::CutRows cut{3, 2};
  EXPECT_THAT(said(cut), ElementsAre("ask: 3 rows are longer than the page and will be cut; the "
                                     "first is on page 2. [Print|Cancel]"));
  // The changes add up from call to call, as cut is one variable: the gutter set here stays at
  // 12.5 to the end of the test.
  cut.gutter_mm = 12.5;
  cut.creep_held_back_mm = 0.4;
  EXPECT_THAT(said(cut),
              ElementsAre("ask: 3 rows are longer than the page and will be cut; the first is on "
                          "page 2. Rows stop 12.5 mm before the fold, to keep the space at the "
                          "fold free.\n\nThe creep was held back by up to 0.4 mm on the inner "
                          "sheets: their text would otherwise reach into the space at the fold. "
                          "[Print|Cancel]"));
  // With no row cut there is nothing to decide, so the creep is told as a note and not asked
  // about, and the gutter goes unmentioned.
  cut.count = 0;
  EXPECT_THAT(said(cut), ElementsAre("note: The creep was held back by up to 0.4 mm on the inner "
                                     "sheets: their text would otherwise reach into the space at "
                                     "the fold."));
  // The gutter alone, with no cut row and no creep held back, is not worth a word.
  cut.creep_held_back_mm = 0;
  EXPECT_TRUE(said(cut).empty());
}

// A single copy passes without a question. With three, the number appears in the text and in the
// answer's own label, and a voice that cannot ask goes on as if the answer were yes.
TEST(PrintFlowTest, CopiesAboveOneAreConfirmed) {
  const std::string asked =
      "ask: 3 copies are set for this run (in Printer Setup or the print dialog): every sheet "
      "side will be printed 3 times. [Print 3 Copies|Cancel]";
  const struct {
    int copies;
    bool can_ask;
    std::deque<int> answers;
    bool go_on;
    std::vector<std::string> said;
  } cases[] = {
      {1, true, {}, true, {}},
      {3, true, {0}, true, {asked}},
      {3, true, {1}, false, {asked}},
      {3, false, {}, true, {asked}},  // the tool prints them, and says so
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copies);
    support::RecordingPrinter printer;
    printer.copies = c.copies;
    ScriptedVoice voice(c.can_ask);
    voice.answers = c.answers;
    EXPECT_EQ(PrintFlow(printer, voice).ConfirmCopies(), c.go_on);
    EXPECT_EQ(voice.said, c.said);
  }
}

// The last four pages empty: asked once, Leave Them Out the default; the tool prints them all.
TEST(PrintFlowTest, EmptyEndPagesAreOfferedToBeLeftOut) {
  const std::string asked =
      "ask: The last 4 pages are empty: the booklet takes 2 sheets; without them it takes 1. "
      "[Leave Them Out|Print All|Cancel]";
  // Four pages of text and four empty ones fill two sheets of four pages each; without the empty
  // ones, one sheet is enough. A fifth page needs the second sheet anyway, so for the book below
  // no question is expected.
  const booklet::Book four = support::BookOf("a\r\n#NP\r\nb\r\n#NP\r\nc\r\n#NP\r\nd\r\n");
  const booklet::Book five =
      support::BookOf("a\r\n#NP\r\nb\r\n#NP\r\nc\r\n#NP\r\nd\r\n#NP\r\ne\r\n");
  const struct {
    const char* name;
    const booklet::Book& book;
    bool already_left_out;
    bool can_ask;
    std::deque<int> answers;
    bool go_on;
    // The state of drop_empty_pages afterwards. Cancelling or closing leaves it false, and a job
    // that had it set already keeps it and is asked nothing.
    bool left_out;
    std::vector<std::string> said;
  } cases[] = {
      {"left out", four, false, true, {0}, true, true, {asked}},
      {"printed all", four, false, true, {1}, true, false, {asked}},
      {"cancelled", four, false, true, {2}, false, false, {asked}},
      {"closed", four, false, true, {}, false, false, {asked}},
      {"the tool prints all", four, false, false, {}, true, false, {asked}},
      {"left out already", four, true, true, {}, true, true, {}},
      {"no empty pages", five, false, true, {}, true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    support::RecordingPrinter printer;
    ScriptedVoice voice(c.can_ask);
    voice.answers = c.answers;
    booklet::BookletJob job;
    job.drop_empty_pages = c.already_left_out;
    // The answer comes back in two parts: the return value says whether to go on, and the job
    // itself is changed through the pointer when the pages are to be left out.
    EXPECT_EQ(PrintFlow(printer, voice).AskAboutEmptyPages(c.book, &job), c.go_on);
    EXPECT_EQ(job.drop_empty_pages, c.left_out);
    EXPECT_EQ(voice.said, c.said);
  }
}

// A job a signal stopped has said how far it got: the flow says nothing more.
TEST(PrintFlowTest, AJobASignalStoppedIsToldNothingMore) {
  support::RecordingPrinter printer;
  // Gives the flow something it could say: without the ended callback's answer, a waiting job or
  // the done text would be told. An empty list at the end thus shows that both were held back.
  printer.waiting = kStopped;
  ScriptedVoice voice(true);
  PrintFlow flow(printer, voice);
  PrintFlow::Job job;
  job.print = [](booklet::Printer& onto, booklet::PrintFailure* why) {
    onto.Print("row");
    return onto.EndDoc(why) ? booklet::BookletStatus::kPrinted : booklet::BookletStatus::kFailed;
  };
  std::optional<booklet::JobOutcome> told;
  // Called with how the job came out. Returning true tells the flow that the job was ended, which
  // turns the outcome into kEnded even though the document itself printed.
  job.ended = [&](booklet::JobOutcome outcome) {
    told = outcome;
    return true;
  };
  job.done = QStringLiteral("Done.");
  // PrintJob is called directly, without CheckQueue or the count of cut rows, so no earlier step
  // can add to what was said.
  EXPECT_EQ(flow.PrintJob(job), Outcome::kEnded);
  EXPECT_EQ(told, booklet::JobOutcome::kPrinted);
  EXPECT_THAT(voice.said, ElementsAre());
}

}  // namespace
}  // namespace quillory::qt
