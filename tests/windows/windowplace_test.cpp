// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows open and how large: at their first size the first time, and afterwards where
// the user left them, as large as they were; the lists and text areas take what a window grows by.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "qt/settings.h"
#include "support/standins.h"
#include "windows/quilloryhelp.h"
#include "windows/quillorysetup.h"
#include "windows/quillorytextedit.h"
#include "windows/rowlistview.h"
#include "windows/twips.h"

namespace quillory::windows {
namespace {

using support::LocalPath;

// How many rows a list has room for.
int RowsThatFit(const QListView* list) {
  return list->viewport()->height() / list->sizeHintForRow(0);
}

class WindowPlaceTest : public ::testing::Test, protected support::StandInServices {
 protected:
  WindowPlaceTest() {
    services.settings = &settings;
    EXPECT_TRUE(support::WriteBook(book_, {"Once upon a time"}));
  }

  // A main window built now, as at a start of the program, with the settings as they are.
  std::unique_ptr<QuillorySetup> Start() {
    auto window = std::make_unique<QuillorySetup>(services);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }

  // Closes the main window, which ends the program, and waits until it has.
  static void Quit(QuillorySetup& window) {
    QTimer::singleShot(0, &window, [&] { window.close(); });
    QTimer give_up;
    give_up.setSingleShot(true);
    QObject::connect(&give_up, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    give_up.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
  }

  static void ResizeTo(QWidget* window, QSize size) {
    window->resize(size);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }));
    // The layout follows the resize event.
    QApplication::processEvents();
  }

  qt::Settings settings{Path(QStringLiteral("quillory.conf"))};
  const QString book_ = Path(QStringLiteral("book.txt"));
};

// A main window made larger shows more rows in each of its lists, and the next start opens it
// where it was, as large as it was.
TEST_F(WindowPlaceTest, TheMainWindowGrownShowsMoreRowsAndOpensSoAtTheNextStart) {
  auto first = Start();
  EXPECT_EQ(first->centralWidget()->size(), TwipsSize(14940, 9270));
  ASSERT_TRUE(first->LoadFile(LocalPath(book_)));
  first->PagesShow();
  auto* rows = first->findChild<RowListView*>(QStringLiteral("LstText"));
  auto* left = first->findChild<QListView*>(QStringLiteral("lstPages(0)"));
  auto* right = first->findChild<QListView*>(QStringLiteral("lstPages(1)"));
  const int rows_before = rows->VisibleRowCount();
  const int left_before = RowsThatFit(left);
  const int right_before = RowsThatFit(right);
  EXPECT_GE(rows_before, 4);
  EXPECT_GE(left_before, 30);

  ResizeTo(first.get(), QSize(1400, 900));
  first->move(120, 80);
  const QRect grown = first->geometry();
  EXPECT_GT(rows->VisibleRowCount(), rows_before);
  EXPECT_GT(RowsThatFit(left), left_before);
  EXPECT_GT(RowsThatFit(right), right_before);
  // The two pages share the width alike, and the pages take most of what it grew by.
  EXPECT_EQ(left->width(), right->width());
  EXPECT_GT(left->height() - left_before * left->sizeHintForRow(0),
            2 * (rows->height() - rows_before * rows->RowHeight()));
  Quit(*first);
  first.reset();

  const auto again = Start();
  EXPECT_EQ(again->geometry(), grown);
  EXPECT_GT(again->findChild<RowListView*>(QStringLiteral("LstText"))->VisibleRowCount(),
            rows_before);
}

// Each window keeps a place of its own, under its name; a window never shown keeps none.
TEST_F(WindowPlaceTest, EachWindowOpensWhereItWasClosed) {
  auto first = Start();
  ASSERT_TRUE(first->LoadFile(LocalPath(book_)));
  const std::pair<const char*, std::function<QWidget*(QuillorySetup&)>> windows[] = {
      {"QuilloryHelp", [](QuillorySetup& w) { return static_cast<QWidget*>(w.HelpWindow()); }},
      {"QuilloryTextEdit", [](QuillorySetup& w) { return static_cast<QWidget*>(w.TextEdit()); }},
  };
  std::vector<QSize> sizes;
  int step = 0;
  for (const auto& [name, window_of] : windows) {
    SCOPED_TRACE(name);
    QWidget* window = window_of(*first);
    if (auto* editor = qobject_cast<QuilloryTextEdit*>(window)) {
      editor->SetCurrentFile(LocalPath(book_));
      editor->Open();
    } else {
      static_cast<QuilloryHelp*>(window)->Open();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    sizes.push_back(window->size() + QSize(150 + step, 90 + step));
    ResizeTo(window, sizes.back());
    window->close();
    step += 10;
  }
  EXPECT_FALSE(settings.Recall(qt::choices::kWindowPlace, "QuilloryHelpEdit").has_value());
  Quit(*first);
  first.reset();

  const auto again = Start();
  for (std::size_t i = 0; i < std::size(windows); ++i) {
    SCOPED_TRACE(windows[i].first);
    EXPECT_EQ(windows[i].second(*again)->size(), sizes[i]);
  }
  // Never shown, the help editor opens at its first size.
  EXPECT_EQ(again->HelpWindow()->HelpEdit()->size(), TwipsSize(10620, 5160));
}

// A place that cannot be read is no place: the window opens at its first size.
TEST_F(WindowPlaceTest, AnUnreadablePlaceGivesTheFirstSize) {
  settings.Remember(qt::choices::kWindowPlace, QStringLiteral("not a place"),
                    QStringLiteral("QuillorySetup"));
  const auto window = Start();
  EXPECT_EQ(window->centralWidget()->size(), TwipsSize(14940, 9270));
}

}  // namespace
}  // namespace quillory::windows
