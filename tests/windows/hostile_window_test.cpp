// SPDX-License-Identifier: GPL-3.0-or-later
// The main window fed books no one would write on purpose, files that change under it and paths
// that a shell or a careless parser would trip over: it loads what it can, shows and prints what
// it can, and keeps its book whatever happens to the file afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "booklet/columns.h"
#include "qt/chosenprinter.h"
#include "qt/qtprinter.h"
#include "qt/qttext.h"
#include "support/activewindow.h"
#include "support/pdfpages.h"
#include "support/standins.h"
#include "support/windowdriver.h"
#include "windows/quillorysetup.h"
#include "windows/quillorytextedit.h"
#include "windows/rowlistview.h"

namespace quillory::windows {
namespace {

using namespace std::string_literals;

// Prints into a PDF file and records every row as well, so that a test can look both at what the
// core asked for and at what reached the sheet.
class TeePrinter final : public booklet::Printer {
 public:
  explicit TeePrinter(const QString& pdf_path) { qt_pdf.SetPdfOutput(pdf_path); }

  void SetFontSize(float points) override {
    Both([&](Printer& p) { p.SetFontSize(points); });
  }
  void SetFontName(std::string_view name) override {
    Both([&](Printer& p) { p.SetFontName(name); });
  }
  void SetFontBold(bool bold) override {
    Both([&](Printer& p) { p.SetFontBold(bold); });
  }
  void SetCurrentX(float twips) override {
    Both([&](Printer& p) { p.SetCurrentX(twips); });
  }
  void SetCurrentY(float twips) override {
    Both([&](Printer& p) { p.SetCurrentY(twips); });
  }
  void SetEncoding(booklet::Encoding encoding) override {
    Both([&](Printer& p) { p.SetEncoding(encoding); });
  }
  void SetClipRight(float twips) override {
    Both([&](Printer& p) { p.SetClipRight(twips); });
  }
  void SetDocumentName(std::string_view name) override {
    Both([&](Printer& p) { p.SetDocumentName(name); });
  }
  void NewPage() override {
    Both([&](Printer& p) { p.NewPage(); });
  }
  void Print(std::string_view text) override {
    Both([&](Printer& p) { p.Print(text); });
  }
  bool EndDoc(booklet::PrintFailure* failure) override {
    recorded.EndDoc(nullptr);
    return pdf.EndDoc(failure);
  }
  void AbortDoc() override {
    Both([](Printer& p) { p.AbortDoc(); });
  }

  // The program's printer: the file is written on cairo.
  qt::QtPrinter qt_pdf;
  qt::ChosenPrinter pdf{qt_pdf};
  support::RecordingPrinter recorded;

 private:
  template <class F>
  void Both(F f) {
    f(pdf);
    f(recorded);
  }
};

// Random bytes without a CR or an LF: one line of `size` bytes, NULs among them.
std::string BinaryLine(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint64_t state = 0x9e3779b97f4a7c15u;
  for (char& c : bytes) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    c = static_cast<char>(state >> 56);
    if (c == '\r' || c == '\n') c = '\0';
  }
  return bytes;
}

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// The stand-ins, but for a printer that prints into a PDF file and records as well.
struct TeeServices : support::StandInServices {
  const QString pdf_path = Path(QStringLiteral("sheet.pdf"));
  TeePrinter tee{pdf_path};
  Services tee_services{files, messages, dialog, tee, clock, Folder()};
};

class HostileWindowTest : public ::testing::Test,
                          protected TeeServices,
                          protected support::MainWindowDriver {
 protected:
  HostileWindowTest() : MainWindowDriver(tee_services, dialog) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // Paints the whole window at once, the lists' visible rows included.
  void Paint() { EXPECT_FALSE(window.grab().isNull()); }

  QString Write(const QString& name, const std::string& bytes) {
    const QString path = Path(name);
    EXPECT_TRUE(support::WriteBytes(path, QByteArray::fromStdString(bytes)));
    return path;
  }
};

// Books are made when their case runs: each case runs in a process of its own.
struct BinaryBook {
  const char* name;
  std::string (*bytes)();
  QString page;      // the page field: the row looked at stands on this page
  const char* list;  // the list that shows it
  int row;           // its row in that page
  std::string (*row_of)(const std::string& bytes);  // the row's bytes
};

void PrintTo(const BinaryBook& c, std::ostream* out) { *out << c.name; }

class BinaryBookWindowTest : public HostileWindowTest,
                             public ::testing::WithParamInterface<BinaryBook> {};

// The window shows and prints what it can of any bytes. A row far longer than a list or a sheet
// can show is handed to Qt only as far as it could be seen: laying out megabytes of one row would
// freeze the window, and print them into a file of the same size.
TEST_P(BinaryBookWindowTest, LoadsShowsAndPrintsWhatItCan) {
  const BinaryBook& c = GetParam();
  const std::string bytes = c.bytes();
  const std::string row_of = c.row_of(bytes);
  Load(Write(QStringLiteral("book.bin"), bytes));
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
  const booklet::Book& book = window.book();
  ASSERT_TRUE(book.row_count);
  EXPECT_EQ(Field("txtLines")->text(), QString::number(*book.row_count));
  EXPECT_EQ(Child<RowListView>("LstText")->RowCount(), *book.row_count);

  TypePage(c.page);
  // A tab shows as the spaces to the next tab stop; a prefix of the row is plenty to show.
  const std::string shown_part = booklet::ExpandTabs(
      std::string_view(row_of).substr(0, 4 * qt::kMaxShownChars), book.rows.encoding());
  const QString expected =
      qt::DecodeText(shown_part, book.rows.encoding()).left(qt::kMaxShownChars);
  for (const char* name : {"LstText", "lstPages(0)", "lstPages(1)"}) {
    SCOPED_TRACE(name);
    for (const QString& row : Rows(name)) EXPECT_LE(row.size(), qt::kMaxShownChars);
  }
  const QStringList shown = Rows(c.list);
  ASSERT_EQ(shown.size(), 36);
  EXPECT_TRUE(shown[c.row] == expected);  // not printed: the row may be megabytes long

  // Every row painted: the rows of the spread and those of the book around the long row.
  Child<RowListView>("LstText")->SetCurrentRow(2);
  Paint();

  Trigger("mnuPrintPages");
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
  EXPECT_EQ(tee.recorded.documents, 1);
  bool printed_long_row = false;
  for (const support::Printed& p : tee.recorded.printed) {
    printed_long_row = printed_long_row || p.text == row_of;
  }
  EXPECT_TRUE(printed_long_row);
  const std::optional<pdf::PdfPages> pdf = pdf::ReadPdf(pdf_path);
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->page_count, 1);
  // A sheet holds at most a few thousand characters of each row, and so does the file.
  EXPECT_LT(QFileInfo(pdf_path).size(), 1 << 20);
}

std::string Whole(const std::string& bytes) { return bytes; }

INSTANTIATE_TEST_SUITE_P(
    Books, BinaryBookWindowTest,
    ::testing::Values(
        BinaryBook{"NulBytes", [] { return "\0\0\r\n\0#NP\r\nafter\0\r\n"s; }, "1", "lstPages(1)",
                   3, [](const std::string&) { return "\0#NP"s; }},
        // CR is byte 13, and the byte after it no LF.
        BinaryBook{"AllBytes", AllBytes, "1", "lstPages(1)", 3,
                   [](const std::string& bytes) { return bytes.substr(14); }},
        // Without a CR, lines end at LF.
        BinaryBook{"NoCrAtAll", [] { return "first\nsecond\n#NP\nlast\n"s; }, "1", "lstPages(1)", 2,
                   [](const std::string&) { return "first"s; }},
        // Page 1 prints in the right column, which runs to the sheet's edge.
        BinaryBook{"HundredMegabyteLine", [] { return BinaryLine(100 << 20); }, "1", "lstPages(1)",
                   2, Whole},
        // Page 2 prints in the left column, which is cut where the right page begins.
        BinaryBook{"LongRowInTheLeftColumn",
                   [] { return "first\r\n#NP\r\n" + std::string(1 << 20, 'w') + "\r\n"; }, "2",
                   "lstPages(0)", 2, [](const std::string&) { return std::string(1 << 20, 'w'); }}),
    [](const auto& info) { return info.param.name; });

// A row cut for showing keeps whole characters, whatever their size in the file.
TEST(ShownTextTest, CutsALongRowBetweenCharacters) {
  struct Case {
    const char* name;
    std::string start, repeated;
    booklet::Encoding encoding;
  };
  const Case cases[] = {
      {"TwoByteUtf8", "", "\xc3\xa9", booklet::Encoding::kUtf8},
      {"ThreeByteUtf8", "", "\xe6\x97\xa5", booklet::Encoding::kUtf8},
      {"SurrogatePairsEven", "", "\xf0\x9f\x98\x80", booklet::Encoding::kUtf8},
      // One character before the pairs puts a pair across the cut.
      {"SurrogatePairsOdd", "a", "\xf0\x9f\x98\x80", booklet::Encoding::kUtf8},
      {"Windows1252", "", "\xe9", booklet::Encoding::kWindows1252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string row = c.start;
    while (row.size() < 8 * qt::kMaxShownChars) row += c.repeated;
    const QString whole = qt::DecodeText(row, c.encoding);
    const QString shown = qt::DecodeShownText(row, c.encoding);
    EXPECT_GE(shown.size(), qt::kMaxShownChars - 1);
    EXPECT_LE(shown.size(), qt::kMaxShownChars);
    EXPECT_TRUE(whole.startsWith(shown));
    EXPECT_FALSE(shown.back().isHighSurrogate());
    // A row short enough is shown whole.
    const std::string short_row = c.start + c.repeated;
    EXPECT_EQ(qt::DecodeShownText(short_row, c.encoding), qt::DecodeText(short_row, c.encoding));
  }
}

enum class Change { kRewritten, kTruncated, kDeleted, kReplacedByFolder };

class ChangedBookWindowTest : public HostileWindowTest,
                              public ::testing::WithParamInterface<Change> {};

// What the window shows and prints is its own copy of the book: nothing done to the file after
// the load reaches the rows, the spreads or the printed sheets.
TEST_P(ChangedBookWindowTest, LeavesTheLoadedBookSpreadsAndPrintingAlone) {
  std::string text;
  for (int i = 1; i <= 120; ++i)
    text += "line " + std::to_string(i) + (i % 40 ? "\r\n" : "\r\n#NP\r\n");
  const QString path = Write(QStringLiteral("book.txt"), text);
  Load(path);
  const int pages = Field("txtLines")->text().toInt() / 36 + 1;
  ASSERT_EQ(pages % 4, 0);

  // Every sheet side as shown and as printed, before the file changes and after.
  const auto sheet_sides = [&] {
    std::vector<QStringList> seen;
    for (int p = 1; p <= pages; ++p) {
      TypePage(QString::number(p));
      Trigger("mnuPrintPages");
      QStringList printed;
      for (const support::Printed& row : tee.recorded.printed) {
        printed << QString::fromStdString(row.text);
      }
      tee.recorded.printed.clear();
      seen.push_back(Rows("lstPages(0)") + Rows("lstPages(1)") + printed);
    }
    return seen;
  };
  const QStringList rows = Rows("LstText");
  const std::vector<QStringList> before = sheet_sides();

  switch (GetParam()) {
    case Change::kRewritten:
      Write(QStringLiteral("book.txt"), "something else entirely\r\n#NP\r\n");
      break;
    case Change::kTruncated:
      ASSERT_TRUE(QFile::resize(path, 10));
      break;
    case Change::kDeleted:
      ASSERT_TRUE(QFile::remove(path));
      break;
    case Change::kReplacedByFolder:
      ASSERT_TRUE(QFile::remove(path));
      ASSERT_TRUE(QDir().mkdir(path));
      break;
  }

  EXPECT_EQ(Rows("LstText"), rows);
  EXPECT_EQ(sheet_sides(), before);
  // Clicks step through the same book.
  TypePage(QStringLiteral("1"));
  QTest::mouseClick(Field("txtThisPage"), Qt::LeftButton);
  EXPECT_EQ(Field("txtThisPage")->text(), QStringLiteral("3"));
  EXPECT_EQ(Rows("lstPages(0)") + Rows("lstPages(1)"), before[2].mid(0, 72));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(tee.recorded.documents, 2 * pages);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedBookWindowTest,
                         ::testing::Values(Change::kRewritten, Change::kTruncated, Change::kDeleted,
                                           Change::kReplacedByFolder));

class AwkwardPathWindowTest : public HostileWindowTest,
                              public ::testing::WithParamInterface<const char*> {};

// A name is handed to the system as it stands: no quoting, no option parsing, no re-encoding. The
// book opens, its editor saves it, and the sheet prints into a PDF file of the same kind of name.
TEST_P(AwkwardPathWindowTest, OpensSavesAndPrintsLikeAnyOther) {
  const QString name = QString::fromUtf8(GetParam());
  const QString path = Write(name + QStringLiteral(".txt"), "text of the book\r\n");
  Load(path);
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
  EXPECT_EQ(Field("txtBookTextFile")->text(), path);
  EXPECT_EQ(Rows("lstPages(1)").value(2), QStringLiteral("text of the book"));

  Trigger("mnuEditPages");
  QuilloryTextEdit* editor = window.TextEdit();
  ASSERT_TRUE(support::BecomesActive(editor));
  EXPECT_EQ(support::ShownCaption(editor), QStringLiteral("Quillory Text Edit  ") + path);
  auto* text = editor->findChild<QPlainTextEdit*>(QStringLiteral("TextDisplay"));
  ASSERT_EQ(text->toPlainText(), QStringLiteral("text of the book"));
  text->moveCursor(QTextCursor::End);
  QTest::keyClicks(text, QStringLiteral(", saved"));
  QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), QByteArray("text of the book, saved\r\n"));
  // The save replaced the file and left nothing else beside it.
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(path).fileName()});

  const QString pdf = Path(name + QStringLiteral(".pdf"));
  tee.qt_pdf.SetPdfOutput(pdf);
  Load(path);
  Trigger("mnuPrintPages");
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
  const std::optional<pdf::PdfPages> pages = pdf::ReadPdf(pdf);
  ASSERT_TRUE(pages);
  const std::vector<std::string> words = pdf::Words(*pages);
  EXPECT_NE(std::find(words.begin(), words.end(), "saved"), words.end());
}

INSTANTIATE_TEST_SUITE_P(Names, AwkwardPathWindowTest,
                         ::testing::Values("book with blanks", " leading and trailing ",
                                           "it's \"quoted\" `twice`", "Bücher – ß 日本語", "-",
                                           "-book", "--help", "$HOME;*?[a]", "back\\slash"));

}  // namespace
}  // namespace quillory::windows
