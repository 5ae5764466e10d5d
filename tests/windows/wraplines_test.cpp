// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's "Wrap long lines": off by default, remembered, and the book laid out again
// when it changes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <memory>

#include "qt/settings.h"
#include "support/standins.h"
#include "support/windowdriver.h"
#include "windows/quillorysetup.h"

namespace quillory::windows {
namespace {

using support::LocalPath;
using support::ShownRows;

class WrapLinesTest : public ::testing::Test, protected support::StandInServices {
 protected:
  WrapLinesTest() { services.settings = &settings; }

  // A window built now, with the settings as they are.
  std::unique_ptr<QuillorySetup> Window() {
    auto window = std::make_unique<QuillorySetup>(services);
    window->show();
    return window;
  }

  static QCheckBox* Box(const QuillorySetup& window) {
    return window.findChild<QCheckBox*>(QStringLiteral("chkWrap"));
  }

  // A book whose second line is a paragraph of 60 words, 299 characters.
  QString ParagraphBook() {
    QString paragraph;
    for (int i = 0; i < 60; ++i) paragraph += (i ? " " : "") + QStringLiteral("word");
    const QString path = Path(QStringLiteral("paragraph.txt"));
    EXPECT_TRUE(support::WriteBook(path, {"Title", paragraph, "after"}));
    return path;
  }

  qt::Settings settings{Path(QStringLiteral("quillory.conf"))};
};

TEST_F(WrapLinesTest, OffByDefaultThenEachChangeLaysTheBookOutAgain) {
  const auto window = Window();
  QCheckBox* box = Box(*window);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(box->text().remove('&'), "Wrap long lines");
  ASSERT_TRUE(window->LoadFile(LocalPath(ParagraphBook())));
  window->PagesShow();
  QStringList rows = ShownRows(window.get(), "LstText");
  EXPECT_EQ(rows[3].size(), 299);
  EXPECT_EQ(rows[4], "after");

  // The stand-in printer knows no paper: 85 characters of 99 twips fit up to the right page.
  QTest::mouseClick(box, Qt::LeftButton);
  ASSERT_TRUE(box->isChecked());
  rows = ShownRows(window.get(), "LstText");
  EXPECT_EQ(rows[2], "Title");
  QStringList wrapped;
  for (int r = 3; r < 7; ++r) {
    EXPECT_LE(rows[r].size(), 85) << r;
    EXPECT_FALSE(rows[r].startsWith(' ') || rows[r].endsWith(' ')) << r;
    wrapped << rows[r];
  }
  EXPECT_EQ(wrapped.join(' ').size(), 299);
  EXPECT_EQ(rows[7], "after");
  // The spread shown is the new layout's.
  EXPECT_EQ(ShownRows(window.get(), "lstPages(1)")[3], rows[3]);
  EXPECT_EQ(settings.Recall(qt::choices::kWrapLines), true);

  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(ShownRows(window.get(), "LstText")[3].size(), 299);
  EXPECT_EQ(settings.Recall(qt::choices::kWrapLines), false);
}

TEST_F(WrapLinesTest, TheChoiceIsRememberedForTheNextRun) {
  settings.Remember(qt::choices::kWrapLines, true);
  const auto window = Window();
  EXPECT_TRUE(Box(*window)->isChecked());
  ASSERT_TRUE(window->LoadFile(LocalPath(ParagraphBook())));
  EXPECT_LE(ShownRows(window.get(), "LstText")[3].size(), 85);
}

// A page that the new layout no longer has gives way to page 1; one it has stays.
TEST_F(WrapLinesTest, ThePageStaysWhereTheNewLayoutHasIt) {
  QStringList lines;
  for (int i = 0; i < 3 * 34; ++i) lines << QString(200, 'x');  // three rows each when wrapped
  const QString path = Path(QStringLiteral("wide.txt"));
  ASSERT_TRUE(support::WriteBook(path, lines));
  const auto window = Window();
  QLineEdit* page = window->findChild<QLineEdit*>(QStringLiteral("txtThisPage"));
  Box(*window)->setChecked(true);
  ASSERT_TRUE(window->LoadFile(LocalPath(path)));
  EXPECT_EQ(booklet::PageTotal(window->book()), 12);
  page->setText(QStringLiteral("10"));
  window->PagesShow();
  Box(*window)->setChecked(false);
  EXPECT_EQ(booklet::PageTotal(window->book()), 8);
  EXPECT_EQ(page->text(), "1");
  page->setText(QStringLiteral("3"));
  Box(*window)->setChecked(true);
  EXPECT_EQ(page->text(), "3");
  EXPECT_EQ(ShownRows(window.get(), "lstPages(1)")[0], "Page  3");
}

}  // namespace
}  // namespace quillory::windows
