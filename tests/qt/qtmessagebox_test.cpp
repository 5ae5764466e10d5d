// SPDX-License-Identifier: GPL-3.0-or-later
// A question's buttons stand where the desktop puts buttons of their roles: Cancel left of the
// default where GNOME and macOS put it, right of it where KDE and Windows do. Enter chooses the
// default answer and Escape the cancelling one, wherever they stand.
#include "qt/qtmessagebox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace quillory::qt {
namespace {

using ::testing::ElementsAreArray;

// A style that lays dialog buttons out as one desktop does.
class DesktopStyle final : public QProxyStyle {
 public:
  explicit DesktopStyle(QDialogButtonBox::ButtonLayout layout) : layout_(layout) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_DialogButtonLayout) return layout_;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }

 private:
  QDialogButtonBox::ButtonLayout layout_;
};

struct LayoutCase {
  const char* name;
  QDialogButtonBox::ButtonLayout layout;
  std::vector<const char*> order;  // the save question's buttons, left to right
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class QuestionButtonsTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  // Asks the unsaved-edits question; `inside` sees the open box and answers it.
  int AskSaveQuestion(const std::function<void(QMessageBox&)>& inside) {
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      inside(*box);
      if (box->isVisible()) box->done(-1);  // never left waiting
    });
    return QtMessageBoxes().AskInRoles(nullptr, QStringLiteral("The text has changes."),
                                       {{QStringLiteral("&Save"), AnswerRole::kAccept},
                                        {QStringLiteral("&Discard"), AnswerRole::kDestructive},
                                        {QStringLiteral("&Keep Editing"), AnswerRole::kReject}},
                                       0, 2);
  }
};

TEST_P(QuestionButtonsTest, StandInTheDesktopsOrderAndAnswerEnterAndEscape) {
  const LayoutCase& c = GetParam();
  QApplication::setStyle(new DesktopStyle(c.layout));
  QStringList order;
  EXPECT_EQ(AskSaveQuestion([&](QMessageBox& box) {
              std::vector<QAbstractButton*> buttons;
              for (QAbstractButton* button : box.buttons()) buttons.push_back(button);
              std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
                return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
              });
              for (const QAbstractButton* button : buttons) order << button->text();
              EXPECT_EQ(box.defaultButton()->text(), "&Save");
              QTest::keyClick(&box, Qt::Key_Return);
            }),
            0);
  EXPECT_THAT(order, ElementsAreArray(c.order));
  EXPECT_EQ(AskSaveQuestion([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }), 2);
  // Alt and the mnemonic's letter press the button.
  EXPECT_EQ(AskSaveQuestion([](QMessageBox& box) {
              QAbstractButton* discard = nullptr;
              for (QAbstractButton* button : box.buttons()) {
                if (button->text() == "&Discard") discard = button;
              }
              ASSERT_NE(discard, nullptr);
              EXPECT_EQ(discard->shortcut(), QKeySequence(Qt::ALT | Qt::Key_D));
              discard->click();
            }),
            1);
  QApplication::setStyle(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, QuestionButtonsTest,
    ::testing::Values(
        LayoutCase{"Gnome", QDialogButtonBox::GnomeLayout, {"&Discard", "&Keep Editing", "&Save"}},
        LayoutCase{"Mac", QDialogButtonBox::MacLayout, {"&Discard", "&Keep Editing", "&Save"}},
        LayoutCase{"Kde", QDialogButtonBox::KdeLayout, {"&Save", "&Discard", "&Keep Editing"}},
        LayoutCase{"Windows", QDialogButtonBox::WinLayout, {"&Save", "&Discard", "&Keep Editing"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A question asked with texts alone keeps them in the order given, the first the default.
TEST(QuestionTest, AnswersWithoutRolesStandInTheirOrder) {
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->defaultButton()->text(), "One");
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_EQ(QtMessageBoxes().Ask(nullptr, QStringLiteral("?"),
                                 {QStringLiteral("One"), QStringLiteral("Two")}, 1),
            0);
}

}  // namespace
}  // namespace quillory::qt
