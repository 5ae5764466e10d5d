// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/activation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "qt/qtmessagebox.h"
#include "support/activewindow.h"

namespace quillory::qt {
namespace {

// Two windows of the program, each counting its activations.
class ActivationTest : public ::testing::Test {
 protected:
  ActivationTest() {
    // The callback looks at on_first each time it runs, so a test may set it after construction.
    // The count goes up before on_first is called and so already includes the activation being
    // handled.
    WatchActivation(&first, [this] {
      ++first_count;
      if (on_first) on_first();
    });
    WatchActivation(&second, [this] { ++second_count; });
  }

  // A failed assertion here returns from this helper only; the calling test carries on.
  static void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(support::BecomesActive(&window));
  }

  QWidget first;
  QWidget second;
  int first_count = 0;
  int second_count = 0;
  std::function<void()> on_first;
};

// Closes the modal dialog that `open` shows as soon as it is up, after a look at it.
void CloseWhenShown(const std::function<void(QWidget*)>& look = {}) {
  // Must be called before the dialog is opened: the opening call blocks in the dialog's own event
  // loop, and the zero timer fires there. The timer holds its own copy of `look`, since the
  // parameter may be gone by then.
  QTimer::singleShot(0, [look] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    modal->activateWindow();  // as the window system does with a new dialog
    ASSERT_TRUE(support::BecomesActive(modal));
    // Calling an empty std::function throws, so the default `look` is skipped.
    if (look) look(modal);
    modal->close();
  });
}

TEST_F(ActivationTest, FiresWhenShownAndOnEachReturnFromAnotherWindowOfTheProgram) {
  Activate(first);
  EXPECT_EQ(first_count, 1);
  Activate(first);  // already the active window
  EXPECT_EQ(first_count, 1);
  Activate(second);
  EXPECT_EQ(second_count, 1);
  Activate(first);
  EXPECT_EQ(first_count, 2);
  EXPECT_EQ(second_count, 1);
}

TEST_F(ActivationTest, ReturnFromAnotherApplicationFiresNothing) {
  Activate(first);
  // No window of the program is active after this, unlike a move to `second`, so the return below
  // must leave the count at 1.
  QApplication::setActiveWindow(nullptr);  // the user works in another application
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  QApplication::setActiveWindow(&first);  // and comes back
  ASSERT_EQ(QApplication::activeWindow(), &first);
  EXPECT_EQ(first_count, 1);
}

TEST_F(ActivationTest, AWindowClosedAndOpenedAgainFiresAgain) {
  Activate(first);
  // Closing hides the window without destroying it, so the same object and its watch serve the
  // second showing, which brings the count to 2.
  first.close();
  Activate(first);
  EXPECT_EQ(first_count, 2);
}

TEST_F(ActivationTest, ReturnFromAMessageBoxOrFileDialogFiresNothing) {
  Activate(first);
  const std::function<void()> dialogs[] = {
      [this] { QtMessageBoxes().Show(&first, QStringLiteral("Hello"), MessageStyle::kOkOnly); },
      [this] { QFileDialog(&first).exec(); },
  };
  for (const auto& show : dialogs) {
    // Checks that the activation really left `first`; otherwise an unchanged count would prove
    // nothing about the return.
    CloseWhenShown([this](QWidget*) { EXPECT_NE(QApplication::activeWindow(), &first); });
    show();
    // The window system hands the activation back to the window the dialog was shown over.
    Activate(first);
  }
  EXPECT_EQ(first_count, 1);
}

TEST_F(ActivationTest, AMessageBoxShownOnActivationIsShownOnce) {
  int boxes = 0;
  // Set before the window is shown, so that the first activation already opens the box.
  on_first = [&] {
    ++boxes;
    CloseWhenShown();
    QtMessageBoxes().Show(&first, QStringLiteral("Welcome"), MessageStyle::kOkOnly);
  };
  first.show();
  first.activateWindow();
  support::WaitUntilIdle();
  // This is the return from the box. Were it to fire, on_first would open a second box and both
  // counts would be 2.
  Activate(first);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(first_count, 1);
}

TEST(QtMessageBoxesTest, ShowsTextStyleAndTitleWithTheProgramsTitleByDefault) {
  struct Case {
    MessageStyle style;
    QString title;
    QString shown_title;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {MessageStyle::kOkOnly, {}, QStringLiteral("Quillory"), QMessageBox::NoIcon},
      {MessageStyle::kExclamation, QStringLiteral("Error"), QStringLiteral("Error"),
       QMessageBox::Warning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown_title.toStdString());
    // Stays false if the look never runs or stops at a failed assertion, which leaves only the
    // lambda.
    bool looked = false;
    CloseWhenShown([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), QStringLiteral("Something to say"));
      EXPECT_EQ(box->windowTitle(), c.shown_title);
      EXPECT_EQ(box->icon(), c.icon);
      EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
      looked = true;
    });
    QtMessageBoxes().Show(nullptr, QStringLiteral("Something to say"), c.style, c.title);
    EXPECT_TRUE(looked);
  }
}

}  // namespace
}  // namespace quillory::qt
