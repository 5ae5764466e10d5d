#include "windows/quillorytextedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "editorstubs.h"
#include "windows/twips.h"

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
    // Characters the editor would take for line breaks, and the lone LF's own stand-in.
    {"Utf8HoldingBreaksAndStandIn", "␊\nx\u2028y\u2029z\uFDD0\uFDD1\r\n", nullptr,
     "␊\nx\u2028y\u2029z\uFDD0\uFDD1\r\n"},
    {"Windows1252", "caf\xe9 \x80 \x93q\x94\r\n", "café € “q”", "caf\xe9 \x80 \x93q\x94\r\n"},
    // One byte that is not UTF-8 makes the whole file Windows-1252, valid sequences included.
    {"Windows1252DespiteUtf8Line", "\xc3\xa9\r\n\xe9\r\n", "Ã©\né", "\xc3\xa9\r\n\xe9\r\n"},
    {"Windows1252EveryByte", AllBytesButCr() + "\r\n", nullptr, AllBytesButCr() + "\r\n"},
};

INSTANTIATE_TEST_SUITE_P(, EditorRoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillory::windows
