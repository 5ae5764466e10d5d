// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the booklet-print program itself: its exit codes, messages and printed pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/pdfpages.h"
#include "support/qtpaths.h"
#include "support/systemreason.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// booklet-print run in a folder of its own on a two-page book (or one of `bytes`), with no printer
// on the system. BOOK, MISSING and OUT in the arguments stand for paths in that folder.
struct BookRun {
  template <class Args>
  explicit BookRun(const Args& given,
                   const char* bytes = "first row\r\n#NP\r\nCaf\xE9 on page two\r\n") {
    QFile file(book);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QStringList args;
    for (QString arg : given) {
      args << arg.replace("BOOK", book)
                  .replace("MISSING", quillory::support::QtPath(dir, "missing"))
                  .replace("OUT", out);
    }
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", quillory::support::QtPath(dir, "no-spooler.sock"));
    tool.setProcessEnvironment(env);
    tool.start(BOOKLET_PRINT, args);
    finished = tool.waitForFinished(60'000);
    normal_exit = tool.exitStatus() == QProcess::NormalExit;
    exit_code = tool.exitCode();
    err = tool.readAllStandardError().toStdString();
  }

  quillory::support::TempFolder dir;
  const QString book = quillory::support::QtPath(dir, "book.txt");
  const QString out = quillory::support::QtPath(dir, "out.pdf");
  bool finished = false;
  bool normal_exit = false;
  int exit_code = -1;
  std::string err;
};

struct PrintCase {
  const char* name;
  std::vector<QString> args;  // BOOK, MISSING and OUT stand for paths in the test's folder
  int exit_code;
  const char* message;             // a part of standard error; "" when it must be empty
  std::vector<std::string> words;  // of the printed page; none when nothing may be printed
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class BookletPrintTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(BookletPrintTest, ExitCodeMessageAndPage) {
  const PrintCase& c = GetParam();
  const BookRun run(c.args);
  const QString& out = run.out;
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.normal_exit);
  EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
  EXPECT_THAT(run.err, HasSubstr(c.message));

  if (c.words.empty()) {
    EXPECT_FALSE(QFileInfo::exists(out));
  } else {
    const auto pages = quillory::pdf::ReadPdf(out);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->page_count, 1);
    EXPECT_GT(pages->first_page_size.width(), pages->first_page_size.height());
    EXPECT_THAT(quillory::pdf::Words(*pages), ElementsAreArray(c.words));
  }
}

// Runs booklet-print on a small book with `args` after it; `setup` runs in the child before the
// program starts.
struct ToolRun {
  int exit_code = -1;
  std::string err;
};
ToolRun RunTool(const quillory::support::TempFolder& dir, const QStringList& args,
                const QString& cups_server, const std::function<void()>& setup = nullptr) {
  const QString book = quillory::support::QtPath(dir, "book.txt");
  QFile file(book);
  if (!file.open(QIODevice::WriteOnly) || file.write("first row\r\n") != 11) return {};
  file.close();
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CUPS_SERVER", cups_server);
  tool.setProcessEnvironment(env);
  if (setup) tool.setChildProcessModifier(setup);
  tool.start(BOOKLET_PRINT, QStringList{book} + args);
  if (!tool.waitForFinished(60'000) || tool.exitStatus() != QProcess::NormalExit) return {};
  return {tool.exitCode(), tool.readAllStandardError().toStdString()};
}

// Printing into a PDF file asks no print server: one that takes connections and never answers
// (a loopback socket that accepts and stays silent) is never even called. The document carries
// the name a print job would.
TEST(BookletPrintPdfTest, AsksNoPrintServerAndNamesTheSheetSide) {
  quillory::support::TempFolder dir;
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  const ToolRun run = RunTool(dir, {"1", "--pdf", quillory::support::QtPath(dir, "out.pdf")},
                              QString("127.0.0.1:%1").arg(silent.serverPort()));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_FALSE(silent.waitForNewConnection(100));
  const auto pages = quillory::pdf::ReadPdf(quillory::support::QtPath(dir, "out.pdf"));
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->title, "book.txt, pages 4 and 1");  // the job's name
}

// A PDF that the file system does not take whole (here a limit on file sizes, as a full disk
// would) is a failure, and no cut-off file is left behind.
TEST(BookletPrintPdfTest, PdfThatDoesNotFitFailsAndLeavesNoFile) {
  quillory::support::TempFolder dir;
  const ToolRun run = RunTool(dir, {"1", "--pdf", quillory::support::QtPath(dir, "out.pdf")},
                              quillory::support::QtPath(dir, "no-spooler.sock"), [] {
                                // The tool itself keeps such a write from ending it.
                                const rlimit limit{2048, 2048};
                                setrlimit(RLIMIT_FSIZE, &limit);
                              });
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(run.err, HasSubstr(quillory::support::SystemReason(EFBIG)));
  EXPECT_FALSE(QFileInfo::exists(quillory::support::QtPath(dir, "out.pdf")));
}

// A print server that is not there, refuses, has no known host or says nothing: the message names
// the server and the real reason, never a missing printer, and points to --pdf.
TEST(BookletPrintServerTest, SaysWhyTheServerCannotBeUsed) {
  quillory::support::TempFolder dir;
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  QTcpServer probe;  // a port that nobody listens on once it is closed
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const QString refused = QString("127.0.0.1:%1").arg(probe.serverPort());
  probe.close();
  const QString socket = quillory::support::QtPath(dir, "no-spooler.sock");
  const struct {
    QString server;
    std::string message;
  } cases[] = {
      {socket, "no print server is running (it is looked for at " + socket.toStdString() + ")."},
      {refused, "the print server " + refused.toStdString() + " refused the connection."},
      {"no-such-host.invalid",
       "the print server no-such-host.invalid:631 cannot be found: there is no such host"},
      {QString("127.0.0.1:%1").arg(silent.serverPort()),
       "the print server 127.0.0.1:" + std::to_string(silent.serverPort()) +
           " did not answer within 5 seconds."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server.toStdString());
    const ToolRun run = RunTool(dir, {"1"}, c.server);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_THAT(run.err, HasSubstr("booklet-print: The page was not printed: " + c.message));
    EXPECT_THAT(run.err, HasSubstr("--pdf OUT"));
    EXPECT_THAT(run.err, ::testing::Not(HasSubstr("no printer")));
  }
}

// A PDF never takes the place of the book, reached by any name, nor of anything that is not a
// regular file: the tool refuses, as a save refuses, and the book and what is there keep their
// bytes. The device is a null device of the test's own, made where the test may (root).
TEST(BookletPrintPdfTest, RefusesTheBookAndWhatIsNotARegularFile) {
  namespace fs = std::filesystem;
  struct Case {
    const char* out;     // in the test's folder
    const char* reason;  // the end of the message
  };
  const Case cases[] = {
      {"book.txt", "(It is the book itself)"},
      {"link-to-book", "(It is the book itself)"},
      {"hard-link-to-book", "(It is the book itself)"},
      {"pipe", "(It is a named pipe, not a regular file)"},
      {"folder", "(It is a folder, not a regular file)"},
      {"null", "(It is a device, not a regular file)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    quillory::support::TempFolder dir;
    const fs::path root = dir.path();
    // RunTool writes the book again before it runs the tool; the links made here stay its links.
    std::ofstream(root / "book.txt") << "first row\r\n";
    fs::create_symlink(root / "book.txt", root / "link-to-book");
    fs::create_hard_link(root / "book.txt", root / "hard-link-to-book");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0644), 0);
    fs::create_directory(root / "folder");
    if (std::string(c.out) == "null" &&
        ::mknod((root / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
      continue;  // no devices without root
    }
    const fs::file_type type = fs::symlink_status(root / c.out).type();
    const ToolRun run = RunTool(dir, {"1", "--pdf", quillory::support::QtPath(dir, c.out)},
                                quillory::support::QtPath(dir, "no-spooler.sock"));
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr("was not printed: the PDF file"));
    EXPECT_THAT(run.err, HasSubstr(c.reason));
    std::ifstream book(root / "book.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(book), {}), "first row\r\n");
    EXPECT_EQ(fs::symlink_status(root / c.out).type(), type);
    EXPECT_EQ(fs::hard_link_count(root / "book.txt"), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookletPrintTest,
    ::testing::Values(
        PrintCase{"FirstPage",
                  {"BOOK", "1", "--pdf", "OUT"},
                  0,
                  "",
                  {"Page", "4", "Page", "1", "first", "row"}},
        PrintCase{"PdfOptionFirst",
                  {"--pdf=OUT", "BOOK", " 3 "},
                  0,
                  "",
                  {"Page", "2", "Café", "on", "page", "two", "Page", "3"}},
        PrintCase{"PageOutsideBooklet", {"BOOK", "5", "--pdf", "OUT"}, 1, "not in the booklet", {}},
        PrintCase{"PageZero", {"BOOK", "0", "--pdf", "OUT"}, 1, "not in the booklet", {}},
        PrintCase{
            "MissingBook", {"MISSING", "1", "--pdf", "OUT"}, 1, "No such file or directory", {}},
        PrintCase{"PdfInMissingFolder",
                  {"BOOK", "1", "--pdf", "MISSING/out.pdf"},
                  1,
                  "/out.pdf\" does not exist. Make the folder",
                  {}},
        PrintCase{"NoPrintServer", {"BOOK", "1"}, 1, "no print server is running", {}},
        PrintCase{"PageNotANumber", {"BOOK", "one", "--pdf", "OUT"}, 2, "usage", {}},
        PrintCase{"NoPage", {"BOOK"}, 2, "usage", {}},
        PrintCase{"TooMany", {"BOOK", "1", "2"}, 2, "usage", {}},
        PrintCase{"PdfWithoutPath", {"BOOK", "1", "--pdf"}, 2, "usage", {}},
        PrintCase{"UnknownOption", {"BOOK", "1", "--landscape"}, 2, "usage", {}}),
    [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using Words = std::vector<std::string>;

struct BookletCase {
  const char* name;
  QStringList args;  // BOOK, MISSING and OUT as above
  int exit_code;
  const char* message;
  std::vector<Words> pages;  // of the PDF file; none when nothing may be printed
};

void PrintTo(const BookletCase& c, std::ostream* os) { *os << c.name; }

class BookletModeTest : public ::testing::TestWithParam<BookletCase> {};

const Words kSide1{"Page", "4", "Page", "1", "first", "row"};
const Words kSide2{"Page", "2", "Café", "on", "page", "two", "Page", "3"};

TEST_P(BookletModeTest, ExitCodeMessageAndPages) {
  const BookletCase& c = GetParam();
  const BookRun run(c.args);
  const QString& out = run.out;
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
  EXPECT_THAT(run.err, HasSubstr(c.message));
  if (c.pages.empty()) {
    EXPECT_FALSE(QFileInfo::exists(out));
  } else {
    const auto pages = quillory::pdf::WordsOfEveryPage(out);
    ASSERT_TRUE(pages);
    EXPECT_THAT(*pages, ElementsAreArray(c.pages));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookletModeTest,
    ::testing::Values(
        BookletCase{"AllSides", {"BOOK", "--booklet", "--pdf", "OUT"}, 0, "", {kSide1, kSide2}},
        BookletCase{"AllReversed",
                    {"--booklet", "--reverse", "--sides=all", "BOOK", "--pdf=OUT"},
                    0,
                    "",
                    {kSide2, kSide1}},
        BookletCase{
            "Fronts", {"BOOK", "--booklet", "--sides", "fronts", "--pdf", "OUT"}, 0, "", {kSide1}},
        BookletCase{"BacksReversed",
                    {"BOOK", "--booklet", "--sides", "backs", "--reverse", "--pdf", "OUT"},
                    0,
                    "",
                    {kSide2}},
        // The book's one sheet is a section of one: the same booklet.
        BookletCase{"Sections",
                    {"BOOK", "--booklet", "--sections", "1", "--pdf", "OUT"},
                    0,
                    "",
                    {kSide1, kSide2}},
        BookletCase{"WrappedAtThree",
                    {"BOOK", "--booklet", "--wrap", "3", "--pdf", "OUT"},
                    0,
                    "",
                    // In the order the PDF reader finds the words of the columns.
                    {{"Page", "4", "Page", "fir", "st", "row", "1"},
                     {"Page", "Caf", "é", "on", "pag", "e", "two", "2", "Page", "3"}}},
        // The print font's width holds these short rows whole.
        BookletCase{"WrappedAtTheFontsWidth",
                    {"BOOK", "--booklet", "--wrap", "--pdf", "OUT"},
                    0,
                    "",
                    {kSide1, kSide2}},
        // The marks name the front's sheet; the back has none.
        BookletCase{"Marks",
                    {"BOOK", "--booklet", "--marks", "--pdf", "OUT"},
                    0,
                    "",
                    {{"Page", "4", "Page", "1", "first", "row", "sheet", "1", "of", "1"}, kSide2}},
        // A booklet of one sheet keeps its four pages.
        BookletCase{"DropEmptyPagesOfOneSheet",
                    {"BOOK", "--booklet", "--drop-empty-pages", "--pdf", "OUT"},
                    0,
                    "",
                    {kSide1, kSide2}},
        BookletCase{"WrapNotANumber", {"BOOK", "--booklet", "--wrap=x"}, 2, "usage", {}},
        BookletCase{"SectionsNotANumber", {"BOOK", "--booklet", "--sections=-1"}, 2, "usage", {}},
        // A range of the chosen sides reprints them alone; one outside the booklet is refused, and
        // so is one of both sides that is not whole sheets.
        BookletCase{"RangeOfSides",
                    {"BOOK", "--booklet", "--range", "1-2", "--pdf", "OUT"},
                    0,
                    "",
                    {kSide1, kSide2}},
        BookletCase{
            "RangeNotWholeSheets",
            {"BOOK", "--booklet", "--range", "2-2", "--pdf", "OUT"},
            2,
            "--range 2-2 with --sides all is not whole sheets: a range starts at a front "
            "(an odd side) and ends at a back (an even side); sheets 1 to 1 are --range 1-2",
            {}},
        BookletCase{"RangeOfBacks",
                    {"BOOK", "--booklet", "--sides=backs", "--range=1", "--pdf", "OUT"},
                    0,
                    "",
                    {kSide2}},
        BookletCase{"RangeOutsideTheBooklet",
                    {"BOOK", "--booklet", "--range", "3-4", "--pdf", "OUT"},
                    2,
                    "--range 3-4 is outside the booklet, whose chosen sides are 1 to 2",
                    {}},
        BookletCase{"RangeOutsideTheFronts",
                    {"BOOK", "--booklet", "--sides", "fronts", "--range", "2", "--pdf", "OUT"},
                    2,
                    "outside the booklet",
                    {}},
        BookletCase{"RangeWithoutBooklet", {"BOOK", "1", "--range", "1-2"}, 2, "usage", {}},
        BookletCase{"MissingBook", {"MISSING", "--booklet", "--pdf", "OUT"}, 1, "No such file", {}},
        BookletCase{"NoPrintServer",
                    {"BOOK", "--booklet"},
                    1,
                    "The booklet was not printed: no print server",
                    {}},
        BookletCase{"WithPage", {"BOOK", "1", "--booklet", "--pdf", "OUT"}, 2, "usage", {}},
        BookletCase{"UnknownSides", {"BOOK", "--booklet", "--sides", "odd"}, 2, "usage", {}},
        BookletCase{"SidesWithoutValue", {"BOOK", "--booklet", "--sides"}, 2, "usage", {}},
        BookletCase{"ReverseWithoutBooklet", {"BOOK", "1", "--reverse"}, 2, "usage", {}},
        BookletCase{"SidesWithoutBooklet", {"BOOK", "1", "--sides", "all"}, 2, "usage", {}}),
    [](const ::testing::TestParamInfo<BookletCase>& info) { return std::string(info.param.name); });

// A booklet whose last four pages are empty says so before it prints, with the option that leaves
// them out, and prints them all; a sheet side of it, or a booklet with the option, says nothing of
// them.
TEST(BookletPrintEmptyPagesTest, SaysTheLastFourPagesAreEmptyAndPrintsThemAll) {
  const char* four_pages = "a\r\n#NP\r\nb\r\n#NP\r\nc\r\n#NP\r\nd\r\n";
  const BookRun booklet(QStringList{"BOOK", "--booklet", "--pdf", "OUT"}, four_pages);
  ASSERT_TRUE(booklet.finished);
  EXPECT_EQ(booklet.exit_code, 0) << booklet.err;
  EXPECT_THAT(booklet.err,
              HasSubstr("booklet-print: The last 4 pages are empty: the booklet takes 2 sheets; "
                        "without them it takes 1.\n"
                        "booklet-print: --drop-empty-pages prints the booklet without them.\n"));
  const auto pages = quillory::pdf::WordsOfEveryPage(booklet.out);
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->size(), 4u);  // two sheets, both sides

  // Left out as asked, they are not spoken of.
  const BookRun dropped(QStringList{"BOOK", "--booklet", "--drop-empty-pages", "--pdf", "OUT"},
                        four_pages);
  EXPECT_EQ(dropped.exit_code, 0) << dropped.err;
  EXPECT_THAT(dropped.err, Not(HasSubstr("empty")));
  const auto one_sheet = quillory::pdf::WordsOfEveryPage(dropped.out);
  ASSERT_TRUE(one_sheet);
  EXPECT_EQ(one_sheet->size(), 2u);

  const BookRun side(QStringList{"BOOK", "1", "--pdf", "OUT"}, four_pages);
  EXPECT_EQ(side.exit_code, 0) << side.err;
  EXPECT_THAT(side.err, Not(HasSubstr("empty")));
}

}  // namespace

namespace {

// Four pages of text make a booklet of eight, whose last four are empty: left out, the booklet is
// one sheet, page p beside page 5 − p, each under its own header.
TEST(BookletPrintDropTest, EmptyPagesLeftOutPrintTheBookletOfFourPagesLess) {
  const quillory::support::TempFolder dir;
  const QString book = quillory::support::QtPath(dir, "book.txt");
  const QString out = quillory::support::QtPath(dir, "out.pdf");
  QFile file(book);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("one\r\n#NP\r\ntwo\r\n#NP\r\nthree\r\n#NP\r\nfour\r\n");
  file.close();
  for (const bool drop : {true, false}) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", quillory::support::QtPath(dir, "no-spooler.sock"));
    tool.setProcessEnvironment(env);
    QStringList args{book, "--booklet", "--pdf", out};
    if (drop) args << "--drop-empty-pages";
    tool.start(BOOKLET_PRINT, args);
    ASSERT_TRUE(tool.waitForFinished(60'000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const auto pages = quillory::pdf::WordsOfEveryPage(out);
    ASSERT_TRUE(pages);
    const std::vector<Words> dropped{{"Page", "four", "4", "Page", "one", "1"},
                                     {"Page", "two", "2", "Page", "three", "3"}};
    if (drop) {
      EXPECT_THAT(*pages, ElementsAreArray(dropped));
    } else {
      EXPECT_EQ(pages->size(), 4U);
    }
  }
}

}  // namespace
