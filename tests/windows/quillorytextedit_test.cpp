// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/quillorytextedit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <random>
#include <string_view>

#include "booklet/editorlines.h"
#include "qt/activation.h"
#include "qt/qtmessagebox.h"
#include "qt/textlines.h"
#include "support/activewindow.h"
#include "support/englishlocale.h"
#include "support/standins.h"
#include "support/systemreason.h"
#include "windows/ownwindow.h"

namespace quillory::windows {
namespace {

using support::ReadBytes;
using support::WriteBytes;

class EditorTest : public ::testing::Test {
 protected:
  // The saved caption's time is read as English writes it.
  support::EnglishLocale english_;
  // Points the book editor at `name` in the temporary folder, holding `bytes`, and reads it.
  QString ReadFile(const QString& name, const QByteArray& bytes) {
    const QString path = stubs_.Path(name);
    EXPECT_TRUE(WriteBytes(path, bytes));
    editor_.SetCurrentFile(path);
    editor_.Activate();
    return path;
  }
  QPlainTextEdit* Text() { return editor_.findChild<QPlainTextEdit*>("TextDisplay"); }
  QPushButton* SaveButton() { return editor_.findChild<QPushButton*>("cmdSave"); }

  support::StandInServices stubs_;
  QuilloryTextEdit editor_{kBookEditor, stubs_.services};
};

struct RoundTrip {
  const char* name;
  QByteArray file;
  const char* shown;  // the editor's plain text in UTF-8, where it says something of its own
  QByteArray saved;   // the file after saving the text unchanged
};

QByteArray AllBytesButCr() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r') bytes.append(static_cast<char>(b));
  }
  return bytes;
}

QByteArray Bom() { return QByteArrayLiteral("\xef\xbb\xbf"); }

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class EditorRoundTripTest : public EditorTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(EditorRoundTripTest, ShowsTheLinesAndSavesThemBack) {
  const RoundTrip& c = GetParam();
  const QString path = ReadFile("book.txt", c.file);
  if (c.shown) {
    EXPECT_EQ(Text()->toPlainText(), QString::fromUtf8(c.shown));
  }
  ASSERT_TRUE(SaveButton()->isEnabled());
  SaveButton()->click();
  EXPECT_EQ(ReadBytes(path).toHex(' '), c.saved.toHex(' '));
  EXPECT_TRUE(stubs_.messages.shown.empty());
}

const RoundTrip kRoundTrips[] = {
    {"CrLfLines", "a\r\nb\r\n", "a\nb", "a\r\nb\r\n"},
    {"EmptyLines", "\r\n\r\nc\r\n", "\n\nc", "\r\n\r\nc\r\n"},
    {"LoneLfInsideALine", "a\nb\r\nc\r\n", "a↓b\nc", "a\nb\r\nc\r\n"},
    // The file's own arrow beside the stand-in of its lone LF: each is saved as it was.
    {"LoneLfBesideAnArrow", "↓\n\r\n", "↓↓", "↓\n\r\n"},
    {"LoneCrEndsALine", "a\rb\r\n", "a\nb", "a\r\nb\r\n"},
    {"LastLineWithoutTerminator", "a\r\nb", "a\nb", "a\r\nb\r\n"},
    {"EmptyFile", "", "", "\r\n"},
    {"TabsNulAndControls", QByteArray("\tx\0\x01\x7f\r\n", 7), nullptr,
     QByteArray("\tx\0\x01\x7f\r\n", 7)},
    {"Utf8", "Größe ✓ 😀\r\n", "Größe ✓ 😀", "Größe ✓ 😀\r\n"},
    // Characters the editor would take for line breaks beside the stand-ins.
    {"Utf8HoldingBreaksAndStandIns", "␊\nx\u2028y\u2029z\uFDD0\uFDD1□↓\U000F0000\r\n",
     "␊↓x□y□z□□□↓\U000F0000", "␊\nx\u2028y\u2029z\uFDD0\uFDD1□↓\U000F0000\r\n"},
    // A byte order mark, as Windows editors write it, at the start and where files were joined.
    {"Utf8ByteOrderMarks", Bom() + "a\r\n" + Bom() + "b\r\n", nullptr,
     Bom() + "a\r\n" + Bom() + "b\r\n"},
    {"Windows1252", "caf\xe9 \x80 \x93q\x94\r\n", "café € “q”", "caf\xe9 \x80 \x93q\x94\r\n"},
    // One byte that is not UTF-8 makes the whole file Windows-1252, valid sequences included.
    {"Windows1252DespiteUtf8Line", "\xc3\xa9\r\n\xe9\r\n", "Ã©\né", "\xc3\xa9\r\n\xe9\r\n"},
    {"Windows1252EveryByte", AllBytesButCr() + "\r\n", nullptr, AllBytesButCr() + "\r\n"},
};

INSTANTIATE_TEST_SUITE_P(, EditorRoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether the line reader ends the lines of a file without CR at LF; the window's LF round trip
// can only hold where it does.
bool ReaderEndsLinesAtLf() {
  booklet::MemorySource reader("a\nb\n");
  const auto text = qt::ReadTextLines(reader, nullptr);
  return text && text->lf_line_ends;
}

class EditorLfRoundTripTest : public EditorTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(EditorLfRoundTripTest, ShowsTheLinesAndSavesThemBackWithLf) {
  if (!ReaderEndsLinesAtLf()) GTEST_SKIP() << "the line reader keeps LF inside its lines";
  const RoundTrip& c = GetParam();
  const QString path = ReadFile("book.txt", c.file);
  EXPECT_EQ(Text()->toPlainText(), QString::fromUtf8(c.shown));
  SaveButton()->click();
  EXPECT_EQ(ReadBytes(path).toHex(' '), c.saved.toHex(' '));
  // A new line typed in the file ends with LF too.
  Text()->moveCursor(QTextCursor::End);
  QTest::keyClick(Text(), Qt::Key_Return);
  QTest::keyClicks(Text(), "z");
  SaveButton()->click();
  EXPECT_EQ(ReadBytes(path), c.saved + "z\n");
  EXPECT_TRUE(stubs_.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(, EditorLfRoundTripTest,
                         ::testing::Values(RoundTrip{"LfLines", "a\nb\n", "a\nb", "a\nb\n"},
                                           RoundTrip{"EmptyLines", "\n\nc\n", "\n\nc", "\n\nc\n"},
                                           RoundTrip{"SingleLf", "\n", "", "\n"},
                                           RoundTrip{"LastLineWithoutLf", "a\nb", "a\nb", "a\nb\n"},
                                           RoundTrip{"Windows1252", "caf\xe9\n\x80\n", "café\n€",
                                                     "caf\xe9\n\x80\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Types `text` key by key: "\r" as Enter, every other character as a key that gives it.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c == u'\r') {
      QTest::keyClick(widget, Qt::Key_Return);
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// For files made of the characters the editor shows as stand-ins, the stand-ins themselves and
// plain ones, and text typed anywhere in them (right after a stand-in as well, where the typed
// text takes over its neighbour's format): the saved file holds the typed text as typed and
// every other byte as it was. A stand-in deleted and brought back by undo is its character again.
TEST_F(EditorTest, TypedTextIsSavedAsTypedAndTheFilesOwnBytesAsTheyWere) {
  const QStringList file_chars = {"a", "\n", "↓", "□", "\u2028", "\u2029", "\uFDD0", "😀", "é"};
  const QStringList typed_chars = {"x", "↓", "□", "\r"};
  std::mt19937 random(20);
  auto pick = [&](const QStringList& from) {
    return from[std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random)];
  };
  for (int round = 0; round < 120; ++round) {
    // The file's text, and for each place in the editor's text the same place in the file's.
    QString file;
    std::vector<qsizetype> place;
    const int lines = std::uniform_int_distribution(1, 4)(random);
    for (int line = 0; line < lines; ++line) {
      if (line > 0) {
        place.push_back(file.size());
        file += "\r\n";
      }
      for (int n = std::uniform_int_distribution(0, 6)(random); n > 0; --n) {
        const QString c = pick(file_chars);
        for (qsizetype unit = 0; unit < c.size(); ++unit) place.push_back(file.size() + unit);
        file += c;
      }
    }
    place.push_back(file.size());
    SCOPED_TRACE(file.toStdString());
    const QString path = ReadFile("book.txt", (file + "\r\n").toUtf8());

    auto somewhere = [&] {
      // Never between the two halves of a surrogate pair.
      for (;;) {
        const auto at = std::uniform_int_distribution<qsizetype>(0, place.size() - 1)(random);
        if (at == 0 || !Text()->document()->characterAt(static_cast<int>(at)).isLowSurrogate()) {
          return at;
        }
      }
    };
    QTextCursor cursor = Text()->textCursor();
    if (round % 3 == 0 && place.size() > 1) {
      cursor.setPosition(static_cast<int>(std::min(somewhere(), qsizetype(place.size() - 2))));
      Text()->setTextCursor(cursor);
      QTest::keyClick(Text(), Qt::Key_Delete);
      Text()->undo();
    }
    QString typed;
    for (int n = std::uniform_int_distribution(1, 4)(random); n > 0; --n)
      typed += pick(typed_chars);
    const qsizetype at = somewhere();
    cursor.setPosition(static_cast<int>(at));
    Text()->setTextCursor(cursor);
    Type(Text(), typed);
    SCOPED_TRACE("typed " + typed.toStdString() + " at " + std::to_string(at));
    ASSERT_TRUE(editor_.Save());
    const QString expected =
        file.left(place[at]) + QString(typed).replace("\r", "\r\n") + file.mid(place[at]) + "\r\n";
    ASSERT_EQ(ReadBytes(path).toHex(' ').toStdString(), expected.toUtf8().toHex(' ').toStdString());
  }
}

TEST_F(EditorTest, ALineFeedCutOrCopiedAndPastedStaysALineFeedAndATypedArrowAnArrow) {
  const QString path = ReadFile("book.txt", "a\nb\r\n");
  ASSERT_EQ(Text()->toPlainText(), "a↓b");
  Text()->moveCursor(QTextCursor::End);
  Type(Text(), "↓");
  Text()->selectAll();
  Text()->copy();
  Text()->moveCursor(QTextCursor::End);
  Text()->paste();
  // The read line feed cut from the start and put back between the two copies.
  QTextCursor cursor = Text()->textCursor();
  cursor.setPosition(1);
  cursor.setPosition(2, QTextCursor::KeepAnchor);
  Text()->setTextCursor(cursor);
  Text()->cut();
  cursor.setPosition(3);
  Text()->setTextCursor(cursor);
  Text()->paste();
  ASSERT_TRUE(editor_.Save());
  EXPECT_EQ(ReadBytes(path), "ab↓\na\nb↓\r\n");
}

// A tab in the editor reaches as far as it prints: to the next multiple of 8 columns.
TEST_F(EditorTest, TabsStopEveryEightColumns) {
  ReadFile("book.txt", "ab\tX\r\nabcdefgh\tY\r\n");
  const double space = QFontMetricsF(Text()->font()).horizontalAdvance(QLatin1Char(' '));
  const auto x_at = [this](int position) {
    QTextCursor cursor = Text()->textCursor();
    cursor.setPosition(position);
    return Text()->cursorRect(cursor).x();
  };
  EXPECT_NEAR(x_at(3) - x_at(0), 8 * space, 1.5);    // the X
  EXPECT_NEAR(x_at(14) - x_at(5), 16 * space, 1.5);  // the Y
}

TEST_F(EditorTest, ReadsUpTo65000BytesAndRefusesALargerFile) {
  const QByteArray fits = QByteArray(64998, 'x') + "\r\n";
  ReadFile("fits.txt", fits);
  EXPECT_TRUE(stubs_.messages.shown.empty());
  EXPECT_EQ(Text()->toPlainText(), QString::fromLatin1(fits.chopped(2)));

  const QByteArray too_large = QByteArray(64999, 'y') + "\r\n";
  const QString path = ReadFile("large.txt", too_large);
  ASSERT_EQ(stubs_.messages.shown.size(), 1u);
  EXPECT_EQ(stubs_.messages.shown[0].text, "The file is too large to open.");
  EXPECT_EQ(stubs_.messages.shown[0].style, qt::MessageStyle::kOkOnly);
  EXPECT_TRUE(stubs_.messages.shown[0].title.isEmpty());
  EXPECT_EQ(support::ShownCaption(&editor_), "Quillory Text Edit  " + path);
  EXPECT_EQ(Text()->toPlainText(), QString::fromLatin1(fits.chopped(2)));  // untouched
  // The text shown is another file's: it must never be written over this one.
  EXPECT_FALSE(SaveButton()->isEnabled());
  SaveButton()->click();
  editor_.Save();
  EXPECT_EQ(ReadBytes(path), too_large);

  // Once the file fits, the next activation reads it and saving is back.
  ASSERT_TRUE(WriteBytes(path, "short\r\n"));
  editor_.Activate();
  EXPECT_EQ(Text()->toPlainText(), "short");
  EXPECT_TRUE(SaveButton()->isEnabled());
  EXPECT_FALSE(Text()->isReadOnly());
}

// Escape means leave, never save: it closes the editor, through the question when there are
// unsaved changes, whose answer alone may write the file.
TEST_F(EditorTest, EscapeClosesThroughTheQuestionAndNeverSavesByItself) {
  enum { kSave, kDiscard, kKeepEditing };
  const QString path = stubs_.Path("book.txt");
  const auto open_and_type = [&] {
    editor_.SetCurrentFile(path);
    editor_.Open();
    ASSERT_TRUE(support::BecomesActive(&editor_));
    ASSERT_EQ(Text()->toPlainText(), "old");  // the activation read it
    Text()->selectAll();
    QTest::keyClicks(Text(), "new");
  };
  ASSERT_TRUE(WriteBytes(path, "old\r\n"));

  // Without changes Escape just closes.
  editor_.SetCurrentFile(path);
  editor_.Open();
  ASSERT_TRUE(support::BecomesActive(&editor_));
  QTest::keyClick(Text(), Qt::Key_Escape);
  EXPECT_FALSE(editor_.isVisible());
  EXPECT_TRUE(stubs_.messages.asked.empty());

  struct Case {
    const char* name;
    int answer;
    bool closes;
    QByteArray file;
  };
  const Case cases[] = {
      {"keep editing", kKeepEditing, false, "old\r\n"},
      {"discard", kDiscard, true, "old\r\n"},
      {"save", kSave, true, "new\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteBytes(path, "old\r\n"));
    open_and_type();
    stubs_.messages.asked.clear();
    stubs_.messages.answers = {c.answer};
    QTest::keyClick(Text(), Qt::Key_Escape);
    ASSERT_EQ(stubs_.messages.asked.size(), 1u);
    EXPECT_EQ(stubs_.messages.asked[0], QStringList({"&Save", "&Discard", "&Keep Editing"}));
    EXPECT_EQ(editor_.isVisible(), !c.closes);
    EXPECT_EQ(ReadBytes(path), c.file);
    if (!c.closes) {
      EXPECT_EQ(Text()->toPlainText(), "new");
      stubs_.messages.answers = {kDiscard};
      editor_.close();
    }
  }

  // A text that was not read from the file is never written over it, Escape or not.
  const QByteArray too_large(kEditorFileLimit + 1, 'z');
  ASSERT_TRUE(WriteBytes(path, too_large));
  editor_.Open();
  ASSERT_TRUE(support::BecomesActive(&editor_));
  QTest::keyClick(Text(), Qt::Key_Escape);
  EXPECT_EQ(ReadBytes(path), too_large);
  EXPECT_FALSE(editor_.isVisible());
}

// In the real question Save is the default, so Escape then Enter, the habit of a user who meant
// to keep the edit, still saves.
TEST(EditorEscapeBoxTest, EscapeThenEnterSaves) {
  support::StandInServices stubs;
  qt::QtMessageBoxes boxes;
  const Services services{stubs.files,   boxes,       stubs.dialog,
                          stubs.printer, stubs.clock, stubs.Folder()};
  QuilloryTextEdit editor(kBookEditor, services);
  const QString path = stubs.Path("book.txt");
  ASSERT_TRUE(WriteBytes(path, "old\r\n"));
  editor.SetCurrentFile(path);
  editor.Open();
  ASSERT_TRUE(support::BecomesActive(&editor));
  auto* text = editor.findChild<QPlainTextEdit*>("TextDisplay");
  QTest::keyClicks(text, "typed ");

  QString asked;
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    asked = box->text();
    box->activateWindow();
    ASSERT_TRUE(support::BecomesActive(box));
    QTest::keyClick(box, Qt::Key_Return);
  });
  QTest::keyClick(text, Qt::Key_Escape);
  EXPECT_TRUE(asked.contains("changes that are not saved")) << asked.toStdString();
  EXPECT_EQ(ReadBytes(path), "typed old\r\n");
  EXPECT_FALSE(editor.isVisible());
}

// The caption marks unsaved changes with the desktop's "*", a "[*]" of the file's name shown as
// it is.
TEST_F(EditorTest, TheCaptionMarksUnsavedChanges) {
  const QString path = ReadFile("a[*].txt", "a\r\n");
  EXPECT_FALSE(editor_.isWindowModified());
  EXPECT_EQ(support::ShownCaption(&editor_), "Quillory Text Edit  " + path);
  QTest::keyClicks(Text(), "b");
  EXPECT_TRUE(editor_.isWindowModified());
  EXPECT_EQ(support::ShownCaption(&editor_), "Quillory Text Edit  " + path + "*");
  Text()->undo();  // a change taken back is none
  EXPECT_EQ(support::ShownCaption(&editor_), "Quillory Text Edit  " + path);
  QTest::keyClicks(Text(), "c");
  SaveButton()->click();
  EXPECT_EQ(support::ShownCaption(&editor_), "Quillory Text Edit " + path + " - Saved 02:05 PM");
  QTest::keyClicks(Text(), "d");
  EXPECT_EQ(support::ShownCaption(&editor_), "Quillory Text Edit " + path + " - Saved 02:05 PM*");
}

// The saving caption's time as the locale writes it; English keeps "hh:mm AM/PM".
TEST_F(EditorTest, TheSavedTimeIsWrittenAsTheLocaleWritesIt) {
  const QString path = ReadFile("book.txt", "a\r\n");
  struct Case {
    QLocale locale;
    platform::TimeOfDay time;
    const char* shown;
  };
  const Case cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), {19, 12}, "07:12 PM"},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), {0, 7}, "12:07 AM"},
      {QLocale::c(), {9, 5}, "09:05 AM"},
      {QLocale(QLocale::German, QLocale::Germany), {19, 12}, "19:12"},
      {QLocale(QLocale::German, QLocale::Germany), {7, 5}, "07:05"},
  };
  const QLocale before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString() + " " + c.shown);
    QLocale::setDefault(c.locale);
    stubs_.clock.time = c.time;
    SaveButton()->click();
    EXPECT_EQ(support::ShownCaption(&editor_),
              "Quillory Text Edit " + path + " - Saved " + QString::fromLatin1(c.shown));
  }
  QLocale::setDefault(before);
}

// The editor open on a file, with another window of the program to go to and come back from.
class EditorVisitTest : public EditorTest {
 protected:
  EditorVisitTest() {
    qt::WatchActivation(&other_, [] {});
  }

  QString OpenOn(const QByteArray& bytes) {
    const QString path = stubs_.Path("book.txt");
    EXPECT_TRUE(WriteBytes(path, bytes));
    editor_.SetCurrentFile(path);
    editor_.Open();
    EXPECT_TRUE(support::BecomesActive(&editor_));
    return path;
  }
  void GoAwayAndBack() {
    OpenWindow(&other_);
    ASSERT_TRUE(support::BecomesActive(&other_));
    editor_.Open();
    ASSERT_TRUE(support::BecomesActive(&editor_));
  }

  QWidget other_;
};

TEST_F(EditorVisitTest, ComingBackWithoutChangesReadsTheFileAgainWithoutAQuestion) {
  const QString path = OpenOn("as saved\r\n");
  ASSERT_TRUE(WriteBytes(path, "changed meanwhile\r\n"));
  GoAwayAndBack();
  EXPECT_EQ(Text()->toPlainText(), "changed meanwhile");
  // A change typed and taken back is no change.
  QTest::keyClicks(Text(), "x");
  Text()->undo();
  ASSERT_TRUE(WriteBytes(path, "changed again\r\n"));
  GoAwayAndBack();
  EXPECT_EQ(Text()->toPlainText(), "changed again");
  EXPECT_TRUE(stubs_.messages.shown.empty());
}

enum Answer { kSave, kDiscard, kKeepEditing };

struct UnsavedCase {
  const char* name;
  bool close;  // closes the window, else goes to another window and comes back
  Answer answer;
  QByteArray file;  // afterwards
  bool open;        // the window is still open, with this text
  const char* text;
};

void PrintTo(const UnsavedCase& c, std::ostream* os) { *os << c.name; }

class EditorUnsavedTest : public EditorVisitTest,
                          public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(EditorUnsavedTest, AsksWhetherToSaveDiscardOrKeepEditing) {
  const UnsavedCase& c = GetParam();
  const QString path = OpenOn("as saved\r\n");
  QTest::keyClicks(Text(), "typed ");
  stubs_.messages.answers = {c.answer};
  if (c.close) {
    editor_.close();
  } else {
    GoAwayAndBack();
  }
  ASSERT_EQ(stubs_.messages.asked.size(), 1u);
  EXPECT_EQ(stubs_.messages.asked[0], QStringList({"&Save", "&Discard", "&Keep Editing"}));
  // Save is the default; the buttons stand where the desktop puts a save, a discard and a cancel.
  using qt::AnswerRole;
  ASSERT_EQ(stubs_.messages.asked_roles.size(), 1u);
  EXPECT_EQ(stubs_.messages.asked_roles[0].first,
            (std::vector{AnswerRole::kAccept, AnswerRole::kDestructive, AnswerRole::kReject}));
  EXPECT_EQ(stubs_.messages.asked_roles[0].second, 0);
  EXPECT_TRUE(stubs_.messages.shown[0].text.contains(path));
  EXPECT_EQ(stubs_.messages.shown[0].title, "Quillory Text Edit");
  EXPECT_EQ(ReadBytes(path), c.file);
  EXPECT_EQ(editor_.isVisible(), c.open);
  if (c.open) {
    EXPECT_EQ(Text()->toPlainText(), c.text);
  }
  EXPECT_EQ(editor_.HasUnsavedChanges(), c.answer == kKeepEditing);

  // Once answered, the same changes bring no second question; the file is read as it is now.
  ASSERT_TRUE(WriteBytes(path, "changed meanwhile\r\n"));
  if (c.answer != kKeepEditing) {
    GoAwayAndBack();
    EXPECT_EQ(Text()->toPlainText(), "changed meanwhile");
    EXPECT_EQ(stubs_.messages.asked.size(), 1u);
  }
  EXPECT_EQ(stubs_.messages.shown.size(), stubs_.messages.asked.size());
}

INSTANTIATE_TEST_SUITE_P(
    , EditorUnsavedTest,
    ::testing::Values(
        UnsavedCase{"ComingBackSave", false, kSave, "typed as saved\r\n", true, "typed as saved"},
        UnsavedCase{"ComingBackDiscard", false, kDiscard, "as saved\r\n", true, "as saved"},
        UnsavedCase{"ComingBackKeepEditing", false, kKeepEditing, "as saved\r\n", true,
                    "typed as saved"},
        UnsavedCase{"CloseSave", true, kSave, "typed as saved\r\n", false, nullptr},
        UnsavedCase{"CloseDiscard", true, kDiscard, "as saved\r\n", false, nullptr},
        UnsavedCase{"CloseKeepEditing", true, kKeepEditing, "as saved\r\n", true,
                    "typed as saved"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorVisitTest, ASaveAtTheQuestionThatFailsKeepsTheChanges) {
  ASSERT_TRUE(QDir(stubs_.Folder()).mkdir("book"));
  const QString path = stubs_.Path("book/text.txt");
  ASSERT_TRUE(WriteBytes(path, "old\r\n"));
  editor_.SetCurrentFile(path);
  editor_.Open();
  ASSERT_TRUE(support::BecomesActive(&editor_));
  QTest::keyClicks(Text(), "typed ");
  ASSERT_TRUE(QDir(stubs_.Path("book")).removeRecursively());
  stubs_.messages.answers = {kSave, kSave};
  editor_.close();
  EXPECT_TRUE(editor_.isVisible());
  GoAwayAndBack();
  EXPECT_EQ(Text()->toPlainText(), "typed old");
  EXPECT_TRUE(editor_.HasUnsavedChanges());
  ASSERT_EQ(stubs_.messages.shown.size(), 4u);  // each question followed by the failed save
  EXPECT_TRUE(stubs_.messages.shown[1].text.contains("does not exist"));
}

TEST_F(EditorVisitTest, ChangesKeptForOneFileAreNotSavedOverTheNextOne) {
  const QString first = OpenOn("first\r\n");
  QTest::keyClicks(Text(), "typed ");
  OpenWindow(&other_);
  ASSERT_TRUE(support::BecomesActive(&other_));
  // The main window hands the editor another book while the changes to the first are kept.
  const QString second = stubs_.Path("second.txt");
  ASSERT_TRUE(WriteBytes(second, "second\r\n"));
  editor_.SetCurrentFile(second);
  stubs_.messages.answers = {kKeepEditing};
  editor_.Open();
  ASSERT_TRUE(support::BecomesActive(&editor_));
  EXPECT_TRUE(stubs_.messages.shown[0].text.contains(first));
  EXPECT_EQ(editor_.CurrentFile(), first);
  SaveButton()->click();
  EXPECT_EQ(ReadBytes(first), "typed first\r\n");
  EXPECT_EQ(ReadBytes(second), "second\r\n");
}

// Message boxes that are real modal windows, answered by a click as soon as they are up, so that
// the activation they take from the editor and give back is the window system's.
class ClickedBoxes final : public qt::MessageBoxes {
 public:
  void Show(QWidget*, const QString& text, qt::MessageStyle, const QString&) override {
    shown.push_back(text);
  }
  int Ask(QWidget* parent, const QString& text, const QStringList& answers, int cancel,
          const QString& title) override {
    ++questions;
    const int answer = next_answer;
    QTimer::singleShot(0, [answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      box->activateWindow();
      ASSERT_TRUE(support::BecomesActive(box));
      box->buttons().at(answer)->click();
    });
    return qt::QtMessageBoxes().Ask(parent, text, answers, cancel, title);
  }
  int next_answer = kKeepEditing;
  int questions = 0;
  QStringList shown;
};

TEST(EditorQuestionBoxTest, TheBoxClosingGivesNoSecondQuestion) {
  support::StandInServices stubs;
  ClickedBoxes boxes;
  const Services services{stubs.files,   boxes,       stubs.dialog,
                          stubs.printer, stubs.clock, stubs.Folder()};
  QuilloryTextEdit editor(kBookEditor, services);
  QWidget other;
  qt::WatchActivation(&other, [] {});
  const QString path = stubs.Path("book.txt");
  ASSERT_TRUE(WriteBytes(path, "as saved\r\n"));
  editor.SetCurrentFile(path);
  editor.Open();
  ASSERT_TRUE(support::BecomesActive(&editor));
  auto* text = editor.findChild<QPlainTextEdit*>("TextDisplay");
  QTest::keyClicks(text, "typed ");

  // The window system hands the activation back to the window the box was shown over.
  const auto activate = [](QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(support::BecomesActive(window));
    support::WaitUntilIdle();
  };
  OpenWindow(&other);
  ASSERT_TRUE(support::BecomesActive(&other));
  editor.Open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.questions == 1; }));
  activate(&editor);
  EXPECT_EQ(boxes.questions, 1);

  // Closed while another window is active: the editor comes to the front after the box, and
  // asks nothing more.
  activate(&other);
  editor.close();
  EXPECT_EQ(boxes.questions, 2);
  activate(&editor);
  EXPECT_EQ(boxes.questions, 2);
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(text->toPlainText(), "typed as saved");
  // Coming back later from the other window asks again, as the file would be read again.
  activate(&other);
  editor.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.questions == 3; }));
  activate(&editor);
  EXPECT_EQ(boxes.questions, 3);
  EXPECT_TRUE(boxes.shown.isEmpty());
}

// Gives `to` the access and modification times of `from`, to the nanosecond, as `cp -p` does.
void CopyTimes(const QString& from, const QString& to) {
  struct stat times {};
  ASSERT_EQ(::stat(QFile::encodeName(from).constData(), &times), 0);
  const timespec both[] = {times.st_atim, times.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), both, 0), 0);
}

TEST_F(EditorTest, AFileChangedByAnotherProgramIsOverwrittenOnlyWhenTheUserSaysSo) {
  enum { kCancel, kOverwrite };
  struct Case {
    const char* name;
    std::function<void(const QString&)> change;
  };
  const Case cases[] = {
      {"rewritten", [](const QString& path) { WriteBytes(path, "another program's text\r\n"); }},
      // Of the same size, told apart by its time alone.
      {"same size",
       [](const QString& path) {
         WriteBytes(path, "wen\r\n");
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                      QFileDevice::FileModificationTime));
       }},
      {"created", [](const QString& path) { WriteBytes(path, "another program's text\r\n"); }},
      // Another file of the same size and time put in its place, as `cp -p`, `rsync -t` and
      // `tar x` leave one: told apart by being another file.
      {"replaced keeping size and time",
       [](const QString& path) {
         const QString other = path + ".new";
         WriteBytes(other, "new\r\n");
         CopyTimes(path, other);
         ASSERT_EQ(
             std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()),
             0);
       }},
      // Written over with the size and time put back: told apart by its status change time,
      // which no program sets back.
      {"rewritten keeping size and time",
       [](const QString& path) {
         const QString before = path + ".before";
         WriteBytes(before, "");
         CopyTimes(path, before);
         // The clock of the file times has to move on past the time the file was written.
         const QString probe = path + ".probe";
         do {
           WriteBytes(probe, "tick");
         } while (QFileInfo(probe).metadataChangeTime() <= QFileInfo(path).metadataChangeTime());
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         file.write("new\r\n");
         file.close();
         CopyTimes(before, path);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stubs_.messages = {};
    const QString path = stubs_.Path(QStringLiteral("%1.txt").arg(c.name));
    if (std::string_view(c.name) != "created") {
      ASSERT_TRUE(WriteBytes(path, "old\r\n"));
    }
    editor_.SetCurrentFile(path);
    editor_.Activate();
    const QString caption = editor_.windowTitle();
    c.change(path);
    const QByteArray theirs = ReadBytes(path);
    Text()->selectAll();
    Text()->insertPlainText("mine");

    stubs_.messages.answers = {kCancel};
    EXPECT_FALSE(editor_.Save());
    ASSERT_EQ(stubs_.messages.asked.size(), 1u);
    EXPECT_EQ(stubs_.messages.asked[0], QStringList({"Cancel", "Overwrite"}));
    EXPECT_TRUE(stubs_.messages.shown[0].text.contains(path));
    EXPECT_EQ(ReadBytes(path), theirs);
    EXPECT_EQ(editor_.windowTitle(), caption);
    EXPECT_TRUE(editor_.HasUnsavedChanges());

    stubs_.messages.answers = {kOverwrite};
    EXPECT_TRUE(editor_.Save());
    EXPECT_EQ(ReadBytes(path), "mine\r\n");
    // The file is now the one saved here: no question for the next save.
    Text()->setPlainText("mine again");
    EXPECT_TRUE(editor_.Save());
    EXPECT_EQ(ReadBytes(path), "mine again\r\n");
    EXPECT_EQ(stubs_.messages.asked.size(), 2u);
    EXPECT_EQ(stubs_.messages.shown.size(), 2u);
  }
}

TEST_F(EditorTest, AMissingFileStartsEmptyAndSaveCreatesIt) {
  ReadFile("old.txt", "text of another file\r\n");
  const QString path = stubs_.Path("new.txt");
  editor_.SetCurrentFile(path);
  editor_.Activate();
  EXPECT_TRUE(Text()->toPlainText().isEmpty());
  EXPECT_EQ(support::ShownCaption(&editor_), "Quillory Text Edit  " + path);
  EXPECT_TRUE(stubs_.messages.shown.empty());
  EXPECT_FALSE(editor_.HasUnsavedChanges());  // an empty start is nothing to save

  // Enter and Shift+Enter both end a line; a typed ↓ is an arrow like any other character.
  QTest::keyClicks(Text(), "a");
  QTest::keyClick(Text(), Qt::Key_Return);
  QTest::keyClicks(Text(), "b");
  QTest::keyClick(Text(), Qt::Key_Return, Qt::ShiftModifier);
  Text()->insertPlainText("c↓d");
  SaveButton()->click();
  EXPECT_EQ(ReadBytes(path), "a\r\nb\r\nc↓d\r\n");
}

TEST_F(EditorTest, AFileThatCannotBeReadIsReportedAndNeverSaved) {
  ReadFile("old.txt", "text of another file\r\n");
  const QString path = stubs_.Path("folder");
  ASSERT_TRUE(QDir().mkdir(path));
  editor_.SetCurrentFile(path);
  editor_.Activate();
  ASSERT_EQ(stubs_.messages.shown.size(), 1u);
  EXPECT_TRUE(stubs_.messages.shown[0].text.contains(path));
  EXPECT_TRUE(stubs_.messages.shown[0].text.contains(
      QString::fromStdString(support::SystemReason(EISDIR))));
  EXPECT_TRUE(Text()->toPlainText().isEmpty());
  EXPECT_FALSE(SaveButton()->isEnabled());
  EXPECT_TRUE(Text()->isReadOnly());
}

TEST_F(EditorTest, ASaveThatCannotBeWrittenIsReportedAndWritesNothing) {
  ASSERT_TRUE(QDir(stubs_.Folder()).mkdir("book"));
  const QString path = ReadFile("book/text.txt", "old\r\n");
  const QString caption = editor_.windowTitle();
  ASSERT_TRUE(QDir(stubs_.Path("book")).removeRecursively());
  Text()->setPlainText("new");
  SaveButton()->click();
  ASSERT_EQ(stubs_.messages.shown.size(), 1u);
  const QString& message = stubs_.messages.shown[0].text;
  EXPECT_TRUE(message.contains(path));
  // Says what is true: the folder is gone, and with it the file, which is no longer as before.
  EXPECT_TRUE(message.contains("The folder " + stubs_.Path("book") + " does not exist."))
      << message.toStdString();
  EXPECT_TRUE(message.contains("No file was written there.")) << message.toStdString();
  EXPECT_FALSE(message.contains("as it was before")) << message.toStdString();
  EXPECT_EQ(editor_.windowTitle(), caption);
  EXPECT_FALSE(QFileInfo::exists(stubs_.Path("book")));
}

TEST_F(EditorTest, CharactersAWindows1252FileCannotHoldAreRefused) {
  const QString path = ReadFile("book.txt", "caf\xe9\r\n");
  const QString caption = editor_.windowTitle();
  Text()->setPlainText("café ✓");
  SaveButton()->click();
  ASSERT_EQ(stubs_.messages.shown.size(), 1u);
  EXPECT_TRUE(stubs_.messages.shown[0].text.contains(path));
  EXPECT_EQ(ReadBytes(path), "caf\xe9\r\n");
  EXPECT_EQ(editor_.windowTitle(), caption);

  Text()->setPlainText("café €");  // the euro sign is in Windows-1252
  SaveButton()->click();
  EXPECT_EQ(ReadBytes(path), "caf\xe9 \x80\r\n");
}

struct RoleCase {
  const EditorRole* role;
  QSize size;
  QRect text_display;
  QRect save_button;
};

class EditorRoleTest : public ::testing::TestWithParam<RoleCase> {};

TEST_P(EditorRoleTest, CaptionsFontAndLayout) {
  const support::EnglishLocale english;
  const RoleCase& c = GetParam();
  support::StandInServices stubs;
  QuilloryTextEdit editor(*c.role, stubs.services);
  const QString word = c.role->caption;
  EXPECT_EQ(editor.objectName(), c.role->object_name);
  EXPECT_EQ(support::ShownCaption(&editor), word);
  editor.Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  // It first opens at its size in twips, with the controls where they stood (Save as wide as its
  // caption needs), and resizes.
  EXPECT_EQ(editor.size(), c.size);
  EXPECT_LT(editor.minimumSize().width(), editor.maximumSize().width());
  EXPECT_TRUE(editor.windowFlags() & Qt::WindowMaximizeButtonHint);
  auto* text = editor.findChild<QPlainTextEdit*>("TextDisplay");
  EXPECT_EQ(text->geometry(), c.text_display);
  EXPECT_EQ(text->font().family(), c.role->font_name);
  EXPECT_EQ(text->font().pointSizeF(), c.role->font_size);
  EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  auto* save = editor.findChild<QPushButton*>("cmdSave");
  EXPECT_EQ(save->text(), "Save");
  EXPECT_EQ(save->pos(), c.save_button.topLeft());
  EXPECT_EQ(save->height(), c.save_button.height());
  EXPECT_GE(save->width(), c.save_button.width());
  // The text area takes what the window grows by.
  editor.resize(c.size + QSize(200, 100));
  ASSERT_TRUE(QTest::qWaitFor([&] { return text->width() == c.text_display.width() + 200; }));
  EXPECT_EQ(text->height(), c.text_display.height() + 100);
  EXPECT_EQ(save->pos(), c.save_button.topLeft() + QPoint(0, 100));

  // The help editor finds its file itself; the book editor is told it.
  const QString path = stubs.Path("QuilloryHelp.txt");
  ASSERT_TRUE(WriteBytes(path, "a\r\n"));
  if (!c.role->edits_help_file) editor.SetCurrentFile(path);
  editor.Activate();
  auto* label = editor.findChild<QLabel*>("lblCurrentFile");
  EXPECT_EQ(label->text(), path);
  EXPECT_TRUE(label->isHidden());
  EXPECT_EQ(support::ShownCaption(&editor), word + "  " + path);
  save->click();
  EXPECT_EQ(support::ShownCaption(&editor), word + " " + path + " - Saved 02:05 PM");
  stubs.clock.time = {0, 7};
  save->click();
  EXPECT_EQ(support::ShownCaption(&editor), word + " " + path + " - Saved 12:07 AM");
  editor.Activate();
  EXPECT_EQ(support::ShownCaption(&editor), word + "  " + path);
}

TEST_P(EditorRoleTest, TheEditorsFontDrawsEveryStandIn) {
  support::StandInServices stubs;
  QuilloryTextEdit editor(*GetParam().role, stubs.services);
  const QFont font = editor.findChild<QPlainTextEdit*>("TextDisplay")->font();
  const QFontMetrics metrics(font);
  // The font the editor asks for itself, not one that Qt falls back to character by character.
  const QRawFont raw = QRawFont::fromFont(font);
  for (const booklet::HeldOut& h : booklet::kHeldOut) {
    SCOPED_TRACE(static_cast<unsigned>(h.shown));
    EXPECT_TRUE(metrics.inFont(QChar(h.shown)));
    EXPECT_TRUE(raw.supportsCharacter(QChar(h.shown))) << raw.familyName().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    , EditorRoleTest,
    ::testing::Values(RoleCase{&kBookEditor, {527, 553}, {8, 8, 513, 500}, {8, 520, 97, 25}},
                      RoleCase{&kHelpEditor, {708, 344}, {16, 16, 681, 289}, {16, 312, 97, 25}}),
    [](const auto& info) { return std::string(info.param.role->object_name); });

}  // namespace
}  // namespace quillory::windows
