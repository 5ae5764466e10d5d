#include "windows/quillorytextedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "editorstubs.h"
#include "platform/activation.h"
#include "windows/fixedwindow.h"

namespace quillory::windows {
namespace {

using testing::ReadBytes;
using testing::StubServices;
using testing::WriteBytes;

class EditorTest : public ::testing::Test {
 protected:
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

  StubServices stubs_;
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
    {"LoneLfInsideALine", "a\nb\r\nc\r\n", "a␊b\nc", "a\nb\r\nc\r\n"},
    {"LoneCrEndsALine", "a\rb\r\n", "a\nb", "a\r\nb\r\n"},
    {"LastLineWithoutTerminator", "a\r\nb", "a\nb", "a\r\nb\r\n"},
    {"EmptyFile", "", "", "\r\n"},
    {"TabsNulAndControls", QByteArray("\tx\0\x01\x7f\r\n", 7), nullptr,
     QByteArray("\tx\0\x01\x7f\r\n", 7)},
    {"Utf8", "Größe ✓ 😀\r\n", "Größe ✓ 😀", "Größe ✓ 😀\r\n"},
    // Characters the editor would take for line breaks, the lone LF's stand-in and the first
    // private-use characters that stand in when the file already holds ␊.
    {"Utf8HoldingBreaksAndStandIns", "␊\nx\u2028y\u2029z\uFDD0\uFDD1\U000F0000\U000F0001\r\n",
     nullptr, "␊\nx\u2028y\u2029z\uFDD0\uFDD1\U000F0000\U000F0001\r\n"},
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

TEST_F(EditorTest, ReadsUpTo65000BytesAndRefusesALargerFile) {
  const QByteArray fits = QByteArray(64998, 'x') + "\r\n";
  ReadFile("fits.txt", fits);
  EXPECT_TRUE(stubs_.messages.shown.empty());
  EXPECT_EQ(Text()->toPlainText(), QString::fromLatin1(fits.chopped(2)));

  const QByteArray too_large = QByteArray(64999, 'y') + "\r\n";
  const QString path = ReadFile("large.txt", too_large);
  ASSERT_EQ(stubs_.messages.shown.size(), 1u);
  EXPECT_EQ(stubs_.messages.shown[0].text, "The file is too large to open.");
  EXPECT_EQ(stubs_.messages.shown[0].style, platform::MessageStyle::kOkOnly);
  EXPECT_TRUE(stubs_.messages.shown[0].title.isEmpty());
  EXPECT_EQ(editor_.windowTitle(), "Quillory Text Edit  " + path);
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

TEST_F(EditorTest, EscapeSavesWhileSavingIsAllowed) {
  const QString path = stubs_.Path("book.txt");
  ASSERT_TRUE(WriteBytes(path, "old\r\n"));
  editor_.SetCurrentFile(path);
  editor_.Open();
  ASSERT_TRUE(testing::BecomesActive(&editor_));
  ASSERT_EQ(Text()->toPlainText(), "old");  // the activation read it

  Text()->selectAll();
  QTest::keyClicks(Text(), "new");
  QTest::keyClick(Text(), Qt::Key_Escape);
  EXPECT_EQ(ReadBytes(path), "new\r\n");

  const QByteArray too_large(kEditorFileLimit + 1, 'z');
  ASSERT_TRUE(WriteBytes(path, too_large));
  editor_.Activate();
  QTest::keyClick(Text(), Qt::Key_Escape);
  EXPECT_EQ(ReadBytes(path), too_large);
}

TEST_F(EditorTest, ComingBackReadsTheFileAgainAndDropsTheEdit) {
  QWidget other;  // another of the program's windows
  platform::WatchActivation(&other, [] {});
  const QString path = stubs_.Path("book.txt");
  ASSERT_TRUE(WriteBytes(path, "as saved\r\n"));
  editor_.SetCurrentFile(path);
  editor_.Open();
  ASSERT_TRUE(testing::BecomesActive(&editor_));
  QTest::keyClicks(Text(), "unsaved ");

  OpenWindow(&other);
  ASSERT_TRUE(testing::BecomesActive(&other));
  ASSERT_TRUE(WriteBytes(path, "changed meanwhile\r\n"));
  editor_.Open();
  ASSERT_TRUE(testing::BecomesActive(&editor_));
  EXPECT_EQ(Text()->toPlainText(), "changed meanwhile");
  EXPECT_EQ(ReadBytes(path), "changed meanwhile\r\n");
}

TEST_F(EditorTest, AMissingFileStartsEmptyAndSaveCreatesIt) {
  ReadFile("old.txt", "text of another file\r\n");
  const QString path = stubs_.Path("new.txt");
  editor_.SetCurrentFile(path);
  editor_.Activate();
  EXPECT_TRUE(Text()->toPlainText().isEmpty());
  EXPECT_EQ(editor_.windowTitle(), "Quillory Text Edit  " + path);
  EXPECT_TRUE(stubs_.messages.shown.empty());

  // Enter and Shift+Enter both end a line; ␊ stands for a line feed inside a line.
  QTest::keyClicks(Text(), "a");
  QTest::keyClick(Text(), Qt::Key_Return);
  QTest::keyClicks(Text(), "b");
  QTest::keyClick(Text(), Qt::Key_Return, Qt::ShiftModifier);
  Text()->insertPlainText("c␊d");
  SaveButton()->click();
  EXPECT_EQ(ReadBytes(path), "a\r\nb\r\nc\nd\r\n");
}

TEST_F(EditorTest, AFileThatCannotBeReadIsReportedAndNeverSaved) {
  ReadFile("old.txt", "text of another file\r\n");
  const QString path = stubs_.Path("folder");
  ASSERT_TRUE(QDir().mkdir(path));
  editor_.SetCurrentFile(path);
  editor_.Activate();
  ASSERT_EQ(stubs_.messages.shown.size(), 1u);
  EXPECT_TRUE(stubs_.messages.shown[0].text.contains(path));
  EXPECT_TRUE(stubs_.messages.shown[0].text.contains("Is a directory"));
  EXPECT_TRUE(Text()->toPlainText().isEmpty());
  EXPECT_FALSE(SaveButton()->isEnabled());
  EXPECT_TRUE(Text()->isReadOnly());
}

TEST_F(EditorTest, ASaveThatCannotBeWrittenIsReportedAndWritesNothing) {
  ASSERT_TRUE(QDir(stubs_.dir.path()).mkdir("book"));
  const QString path = ReadFile("book/text.txt", "old\r\n");
  const QString caption = editor_.windowTitle();
  ASSERT_TRUE(QDir(stubs_.Path("book")).removeRecursively());
  Text()->setPlainText("new");
  SaveButton()->click();
  ASSERT_EQ(stubs_.messages.shown.size(), 1u);
  EXPECT_TRUE(stubs_.messages.shown[0].text.contains(path));
  EXPECT_TRUE(stubs_.messages.shown[0].text.contains("No such file or directory"));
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
  const RoleCase& c = GetParam();
  StubServices stubs;
  QuilloryTextEdit editor(*c.role, stubs.services);
  const QString word = c.role->caption;
  EXPECT_EQ(editor.objectName(), c.role->object_name);
  EXPECT_EQ(editor.windowTitle(), word);
  EXPECT_EQ(editor.size(), c.size);
  EXPECT_EQ(editor.minimumSize(), editor.maximumSize());
  EXPECT_FALSE(editor.windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  auto* text = editor.findChild<QPlainTextEdit*>("TextDisplay");
  EXPECT_EQ(text->geometry(), c.text_display);
  EXPECT_EQ(text->font().family(), c.role->font_name);
  EXPECT_EQ(text->font().pointSizeF(), c.role->font_size);
  EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  auto* save = editor.findChild<QPushButton*>("cmdSave");
  EXPECT_EQ(save->text(), "Save");
  EXPECT_EQ(save->geometry(), c.save_button);

  // The help editor finds its file itself; the book editor is told it.
  const QString path = stubs.Path("QuilloryHelp.txt");
  ASSERT_TRUE(WriteBytes(path, "a\r\n"));
  if (!c.role->edits_help_file) editor.SetCurrentFile(path);
  editor.Activate();
  auto* label = editor.findChild<QLabel*>("lblCurrentFile");
  EXPECT_EQ(label->text(), path);
  EXPECT_TRUE(label->isHidden());
  EXPECT_EQ(editor.windowTitle(), word + "  " + path);
  save->click();
  EXPECT_EQ(editor.windowTitle(), word + " " + path + " - Saved 02:05 PM");
  stubs.clock.time = {0, 7};
  save->click();
  EXPECT_EQ(editor.windowTitle(), word + " " + path + " - Saved 12:07 AM");
  editor.Activate();
  EXPECT_EQ(editor.windowTitle(), word + "  " + path);
}

INSTANTIATE_TEST_SUITE_P(
    , EditorRoleTest,
    ::testing::Values(RoleCase{&kBookEditor, {527, 553}, {8, 8, 513, 500}, {8, 520, 97, 25}},
                      RoleCase{&kHelpEditor, {708, 344}, {16, 16, 681, 289}, {16, 312, 97, 25}}),
    [](const auto& info) { return std::string(info.param.role->object_name); });

}  // namespace
}  // namespace quillory::windows
