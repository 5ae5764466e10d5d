// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of every window fits, in English and in German: each label, check box and button
// shown has room for its whole text, at the window's first size and at the smallest size the
// window can be given; at the first size the menu bar shows every command. The saving caption
// tells the time as each language writes it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>
#include <memory>
#include <optional>
#include <string>

#include "support/standins.h"
#include "windows/bookletlayoutdialog.h"
#include "windows/quilloryhelp.h"
#include "windows/quillorysetup.h"
#include "windows/quillorytextedit.h"
#include "windows/twips.h"

namespace quillory::windows {
namespace {

// A caption as it is drawn: a single "&" marks the mnemonic and takes no room; "&&" is one "&".
QString Drawn(QString caption) {
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(QLatin1Char('&'));
  caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return caption;
}

// The room a control gives its caption, and the caption; nothing for a control without one.
struct Room {
  QRect text_room;
  QString caption;
};

std::optional<Room> RoomOf(QWidget* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) {
    if (label->text().isEmpty()) return std::nullopt;
    return Room{label->contentsRect(), label->text()};
  }
  auto* button = qobject_cast<QAbstractButton*>(control);
  if (!button || button->text().isEmpty()) return std::nullopt;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const QStyle::SubElement contents = qobject_cast<QCheckBox*>(button)
                                          ? QStyle::SE_CheckBoxContents
                                          : QStyle::SE_PushButtonContents;
  return Room{button->style()->subElementRect(contents, &option, button), button->text()};
}

// Each caption shown in `window` has the room its text takes.
void ExpectCaptionsFit(QWidget* window) {
  int measured = 0;
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (control->window() != window || !control->isVisibleTo(window)) continue;
    // A caption that wraps has the room its lines take at its width.
    if (auto* label = qobject_cast<QLabel*>(control); label && label->wordWrap()) {
      SCOPED_TRACE(label->objectName().toStdString());
      EXPECT_GE(
          label->contentsRect().height(),
          label->heightForWidth(label->width()) - label->height() + label->contentsRect().height());
      continue;
    }
    const std::optional<Room> room = RoomOf(control);
    if (!room) continue;
    ++measured;
    const QString text = Drawn(room->caption);
    const QFontMetrics metrics(control->font());
    SCOPED_TRACE(control->objectName().toStdString() + " \"" + text.toStdString() + "\"");
    EXPECT_GE(room->text_room.width(), metrics.horizontalAdvance(text));
    EXPECT_GE(room->text_room.height(), metrics.height());
    EXPECT_GE(control->width(), control->minimumSizeHint().width());
  }
  EXPECT_GT(measured, 0) << "no caption in " << window->objectName().toStdString();
}

struct Language {
  const char* name;
  const char* translation;  // nothing for English, the program's own texts
  const char* edit_help;    // the caption of the button that was cut in German
  QLocale::Language locale;
  const char* saved;  // how the saving caption ends at 19:12
};

class CaptionsTest : public ::testing::TestWithParam<Language>, protected support::StandInServices {
 protected:
  void SetUp() override {
    if (const char* name = GetParam().translation) {
      ASSERT_TRUE(german_.load(QString::fromLatin1(name),
                               QStringLiteral(QUILLORY_DATA_DIR "/translations")));
      QCoreApplication::installTranslator(&german_);
    }
    window_ = std::make_unique<QuillorySetup>(services);
  }
  void TearDown() override {
    window_.reset();
    QCoreApplication::removeTranslator(&german_);
  }

  QTranslator german_;
  std::unique_ptr<QuillorySetup> window_;
};

TEST_P(CaptionsTest, EveryCaptionFitsAtTheFirstAndTheSmallestSize) {
  const QString book = Path(QStringLiteral("book.txt"));
  ASSERT_TRUE(support::WriteBook(book, {"Once upon a time"}));
  ASSERT_TRUE(window_->LoadFile(support::LocalPath(book)));
  window_->TextEdit()->SetCurrentFile(support::LocalPath(book));
  window_->findChild<QAction*>(QStringLiteral("mnuBookletLayout"))->trigger();
  auto* layout = window_->findChild<BookletLayoutDialog*>();
  ASSERT_NE(layout, nullptr);
  QWidget* const windows[] = {window_.get(), window_->TextEdit(), window_->HelpWindow(),
                              window_->HelpWindow()->HelpEdit(), layout};
  EXPECT_EQ(Drawn(window_->HelpWindow()->findChild<QPushButton*>("cmdEditHelp")->text()),
            QString::fromUtf8(GetParam().edit_help));
  for (QWidget* window : windows) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    {
      SCOPED_TRACE("first size");
      ExpectCaptionsFit(window);
    }
    window->resize(window->minimumSize());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == window->minimumSize(); }));
    QCoreApplication::processEvents();
    {
      SCOPED_TRACE("smallest size");
      ExpectCaptionsFit(window);
    }
  }

  window_->resize(Twips(14940), window_->height());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_->width() == Twips(14940); }));
  QCoreApplication::processEvents();
  QMenuBar* bar = window_->menuBar();
  for (QAction* command : bar->actions()) {
    SCOPED_TRACE(command->objectName().toStdString());
    EXPECT_LE(bar->actionGeometry(command).right(), bar->width());
    EXPECT_FALSE(bar->actionGeometry(command).isEmpty());
  }
}

// The saving caption tells the time as the language writes it.
TEST_P(CaptionsTest, TheSavingCaptionTellsTheTimeInTheLanguage) {
  const QLocale before;
  QLocale::setDefault(QLocale(GetParam().locale));
  const QString book = Path(QStringLiteral("book.txt"));
  ASSERT_TRUE(support::WriteBook(book, {"Once upon a time"}));
  QuilloryTextEdit* editor = window_->TextEdit();
  editor->SetCurrentFile(support::LocalPath(book));
  editor->Activate();
  clock.time = {19, 12};
  ASSERT_TRUE(editor->Save());
  const QString caption = editor->windowTitle().remove(QStringLiteral("[*]"));
  EXPECT_TRUE(caption.endsWith(QString::fromUtf8(GetParam().saved))) << caption.toStdString();
  QLocale::setDefault(before);
}

INSTANTIATE_TEST_SUITE_P(, CaptionsTest,
                         ::testing::Values(Language{"English", nullptr, "Edit Help",
                                                    QLocale::English, " - Saved 07:12 PM"},
                                           Language{"German", "quillory_de", "Hilfe bearbeiten",
                                                    QLocale::German, " - Gespeichert 19:12"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillory::windows
