// SPDX-License-Identifier: GPL-3.0-or-later
// Print This Page and Print Booklet on a queue that would hold the document or refuses it: the
// queue is named before anything is sent, with Print Anyway and Cancel where the document would
// wait, and a document that waits in its queue is reported as waiting.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/standins.h"
#include "support/windowdriver.h"
#include "windows/quillorysetup.h"

namespace quillory::windows {
namespace {

using Hold = booklet::QueueHold;

class PrintQueueTest : public ::testing::Test,
                       protected support::StandInServices,
                       protected support::MainWindowDriver {
 protected:
  PrintQueueTest() : MainWindowDriver(services, dialog) {
    window.show();
    const QString path = Path(QStringLiteral("book.txt"));
    EXPECT_TRUE(support::WriteBook(path, {"Once upon a time"}));
    Load(path);
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const support::Message& m : messages.shown) texts.push_back(m.text.toStdString());
    return texts;
  }
};

const Hold kStopped{Hold::Kind::kStopped, "office", "paused"};
const Hold kRejecting{Hold::Kind::kRejecting, "office", ""};

constexpr char kPageWillWait[] =
    "The printer \"office\" is stopped (paused): the page will wait in its queue until the "
    "printer is started.";
constexpr char kPageWaits[] =
    "The printer \"office\" is stopped (paused): the page went to its queue and will wait there "
    "until the printer is started.";
constexpr char kPageRefused[] =
    "The page was not printed: the printer \"office\" is not accepting jobs.\n\n"
    "The printer's administrator can let it take jobs again (cupsaccept office); or choose "
    "another printer in Printer Setup.";

TEST_F(PrintQueueTest, PrintThisPageNamesTheQueueBeforeSendingAndSaysThePageWaits) {
  struct Case {
    const char* name;
    std::optional<Hold> hold;
    std::optional<int> answer;  // to the question, when one is asked
    int documents;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"prints at once", std::nullopt, std::nullopt, 1, {}},
      {"stopped, printed anyway", kStopped, 0, 1, {kPageWillWait, kPageWaits}},
      {"stopped, cancelled", kStopped, 1, 0, {kPageWillWait}},
      {"refusing", kRejecting, std::nullopt, 0, {kPageRefused}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    messages.asked.clear();
    printer.documents = 0;
    printer.queue_hold = c.hold;
    // The server tells after the print that the document waits, as a stopped queue keeps it.
    printer.waiting = c.hold && c.hold->kind == Hold::Kind::kStopped ? c.hold : std::nullopt;
    if (c.answer) messages.answers = {*c.answer};
    Field("txtThisPage")->setText(QStringLiteral("1"));
    Trigger("mnuPrintPages");
    EXPECT_EQ(printer.documents, c.documents);
    EXPECT_EQ(Shown(), c.shown);
    if (c.answer) {
      ASSERT_EQ(messages.asked.size(), 1u);
      EXPECT_EQ(messages.asked[0], QStringList({"Print Anyway", "Cancel"}));
    } else {
      EXPECT_TRUE(messages.asked.empty());
    }
    EXPECT_EQ(PageText(), QStringLiteral("1"));
  }
}

// A copy count above one, set in this run, is said before either command prints: Print This Page
// asks, Print Booklet says it in its paper question. One copy is not spoken of.
TEST_F(PrintQueueTest, CopiesAreSaidBeforeEitherCommandPrints) {
  const std::string said =
      "3 copies are set for this run (in Printer Setup or the print dialog): every sheet side will "
      "be printed 3 times.";
  const struct {
    int copies;
    std::optional<int> answer;  // to Print This Page's question, when one is asked
    int documents;
  } cases[] = {{3, 1, 0}, {3, 0, 1}, {1, std::nullopt, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copies);
    printer.copies = c.copies;
    messages = {};
    printer.documents = 0;
    if (c.answer) messages.answers = {*c.answer};
    Field("txtThisPage")->setText(QStringLiteral("1"));
    Trigger("mnuPrintPages");
    EXPECT_EQ(printer.documents, c.documents);
    if (c.answer) {
      ASSERT_EQ(messages.asked.size(), 1u);
      EXPECT_EQ(messages.asked[0], QStringList({"Print 3 Copies", "Cancel"}));
      EXPECT_EQ(Shown(), std::vector<std::string>{said});
    } else {
      EXPECT_TRUE(messages.asked.empty());
    }

    messages = {};
    messages.answers = {2};  // the paper question is cancelled
    Trigger("mnuPrintBooklet");
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string question = messages.shown[0].text.toStdString();
    EXPECT_EQ(question.find(said) != std::string::npos, c.copies > 1) << question;
    EXPECT_EQ(question.find("copies") != std::string::npos, c.copies > 1) << question;
  }
}

TEST_F(PrintQueueTest, PrintBookletAsksOnceBeforeAnySideIsSent) {
  printer.queue_hold = kStopped;
  printer.waiting = kStopped;
  messages.answers = {1, 0};  // both sides by the printer; print anyway
  Trigger("mnuPrintBooklet");
  EXPECT_EQ(printer.queue_checks, 1);
  EXPECT_EQ(printer.documents, 1);
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[1].text.toStdString(),
            "The printer \"office\" is stopped (paused): the booklet will wait in its queue until "
            "the printer is started.");
  EXPECT_EQ(messages.shown[2].text.toStdString(),
            "The printer \"office\" is stopped (paused): the booklet went to its queue and will "
            "wait there until the printer is started.");

  // Cancelled, nothing of it is sent.
  messages.shown.clear();
  printer.documents = 0;
  messages.answers = {1, 1};
  Trigger("mnuPrintBooklet");
  EXPECT_EQ(printer.documents, 0);
  EXPECT_EQ(messages.shown.size(), 2u);  // the two questions
}

}  // namespace
}  // namespace quillory::windows
