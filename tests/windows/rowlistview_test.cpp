// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/rowlistview.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <cstdint>
#include <limits>
#include <set>

#include "windows/rowlistaccessible.h"

namespace quillory::windows {
namespace {

// Far more rows than int can count, and more than any pixel arithmetic in int could place.
constexpr std::int64_t kHuge = std::int64_t{1} << 40;

// A list whose rows read as their own numbers, counting which rows it was asked for.
class RowListViewTest : public ::testing::Test {
 protected:
  RowListViewTest() {
    view.resize(400, 120);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
  }

  void ShowRows(std::int64_t count) {
    view.SetRows({count, [this](std::int64_t row) {
                    asked.insert(row);
                    return QString::number(row);
                  }});
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&view, key, modifiers);
  }
  // A click in the middle of the `n`th row in view.
  void ClickRow(int n) {
    const int height = view.RowHeight();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(20, n * height + height / 2));
  }
  std::int64_t LastTop() const { return view.RowCount() - view.VisibleRowCount(); }

  RowListView view;
  std::set<std::int64_t> asked;
};

TEST_F(RowListViewTest, PaintsOnlyTheRowsInViewOfAHugeList) {
  ShowRows(kHuge);
  ASSERT_GE(view.VisibleRowCount(), 3);
  asked.clear();
  EXPECT_FALSE(view.grab().isNull());
  ASSERT_FALSE(asked.empty());
  EXPECT_LE(*asked.rbegin(), view.VisibleRowCount());

  Key(Qt::Key_End, Qt::ControlModifier);
  asked.clear();
  view.grab();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(*asked.begin(), LastTop());
  EXPECT_EQ(*asked.rbegin(), kHuge - 1);
}

TEST_F(RowListViewTest, KeysMoveTheCurrentRowAndKeepItInViewAtAnyCount) {
  for (const std::int64_t count : {std::int64_t{3}, std::int64_t{1000}, kHuge}) {
    SCOPED_TRACE(count);
    ShowRows(count);
    const std::int64_t page = view.VisibleRowCount();
    const std::int64_t last = count - 1;
    struct Step {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      std::int64_t current;
    };
    const Step steps[] = {
        {Qt::Key_Down, Qt::NoModifier, 0},  // the first key picks the first row in view
        {Qt::Key_Down, Qt::NoModifier, std::min<std::int64_t>(1, last)},
        {Qt::Key_End, Qt::ControlModifier, last},
        {Qt::Key_Down, Qt::NoModifier, last},
        {Qt::Key_Up, Qt::NoModifier, last - 1},
        {Qt::Key_PageUp, Qt::NoModifier, std::max<std::int64_t>(0, last - 1 - page)},
        {Qt::Key_Home, Qt::ControlModifier, 0},
        {Qt::Key_Up, Qt::NoModifier, 0},
        {Qt::Key_PageDown, Qt::NoModifier, std::min(page, last)},
        {Qt::Key_End, Qt::NoModifier, last},
        {Qt::Key_Home, Qt::NoModifier, 0},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(testing::Message() << "key " << std::hex << step.key << " after row " << std::dec
                                      << view.CurrentRow());
      Key(step.key, step.modifiers);
      EXPECT_EQ(view.CurrentRow(), step.current);
      EXPECT_GE(view.CurrentRow(), view.TopRow());
      EXPECT_LT(view.CurrentRow(), view.TopRow() + page);
    }
  }
}

TEST_F(RowListViewTest, AClickPicksTheRowUnderItFarDownAHugeList) {
  ShowRows(kHuge);
  view.SetCurrentRow(kHuge / 2);
  const std::int64_t top = view.TopRow();
  ASSERT_GT(top, std::numeric_limits<int>::max());
  ClickRow(1);
  EXPECT_EQ(view.CurrentRow(), top + 1);
  EXPECT_EQ(view.RowText(view.CurrentRow()), QString::number(top + 1));
  EXPECT_EQ(view.TopRow(), top);

  // Below the last row of a short list, a click picks nothing.
  ShowRows(2);
  ClickRow(view.VisibleRowCount() - 1);
  EXPECT_EQ(view.CurrentRow(), -1);
}

TEST_F(RowListViewTest, TheScrollBarReachesEveryPartOfAHugeListAndStepsByRows) {
  ShowRows(kHuge);
  QScrollBar* bar = view.verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);

  bar->setValue(bar->maximum());
  EXPECT_EQ(view.TopRow(), LastTop());
  bar->setValue(bar->maximum() / 2);
  EXPECT_NEAR(static_cast<double>(view.TopRow()), kHuge / 2.0, kHuge / 1000.0);

  // An arrow of the scroll bar, a page step and a wheel's notch move by rows, not by whatever
  // share of the list one step of the bar stands for.
  std::int64_t top = view.TopRow();
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view.TopRow(), top + 1);
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(view.TopRow(), top + 1 - view.VisibleRowCount());
  top = view.TopRow();
  QWheelEvent wheel(QPointF(10, 10), view.mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &wheel);
  EXPECT_EQ(view.TopRow(), top + QApplication::wheelScrollLines());

  bar->setValue(0);
  EXPECT_EQ(view.TopRow(), 0);
}

TEST_F(RowListViewTest, NewRowsStartAtTheTopWithNoneCurrentAndAnEmptyListTakesNoKeys) {
  ShowRows(kHuge);
  Key(Qt::Key_End, Qt::ControlModifier);
  ShowRows(10);
  EXPECT_EQ(view.TopRow(), 0);
  EXPECT_EQ(view.CurrentRow(), -1);

  view.SetRows({});
  Key(Qt::Key_Down);
  Key(Qt::Key_End);
  ClickRow(0);
  EXPECT_EQ(view.CurrentRow(), -1);
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
  EXPECT_FALSE(view.grab().isNull());
}

// An assistive tool sees a list whose items are the rows around those in view, with their text,
// their place on the screen and which of them is current.
TEST_F(RowListViewTest, AScreenReaderReadsTheRowsAroundWhatIsShown) {
  ShowRows(kHuge);
  view.setAccessibleName(QStringLiteral("Rows"));
  view.setFocus();
  view.SetCurrentRow(kHuge - 2);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Rows"));

  const int items = list->childCount();
  ASSERT_GE(items, view.VisibleRowCount());
  bool saw_current = false;
  for (int i = 0; i < items; ++i) {
    QAccessibleInterface* item = list->child(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->parent(), list);
    EXPECT_EQ(list->indexOfChild(item), i);
    const std::int64_t row = item->text(QAccessible::Name).toLongLong();
    EXPECT_GE(row, view.TopRow() - view.VisibleRowCount());
    EXPECT_LT(row, kHuge);
    if (row == kHuge - 2) {
      saw_current = true;
      EXPECT_TRUE(item->state().selected);
      EXPECT_TRUE(item->state().focused);
      EXPECT_EQ(list->focusChild(), item);
      // The item stands where its row is painted, and the point finds it again.
      const QRect shown = item->rect();
      ASSERT_FALSE(shown.isEmpty());
      EXPECT_EQ(list->childAt(shown.center().x(), shown.center().y()), item);
    }
  }
  EXPECT_TRUE(saw_current);
  EXPECT_EQ(list->child(items), nullptr);

  // Scrolled back to the top, the items follow.
  Key(Qt::Key_Home, Qt::ControlModifier);
  Key(Qt::Key_Down);
  ASSERT_GT(list->childCount(), 1);
  EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("0"));
  EXPECT_TRUE(list->child(1)->state().selected);
  EXPECT_FALSE(list->child(0)->state().selected);
}

}  // namespace
}  // namespace quillory::windows
