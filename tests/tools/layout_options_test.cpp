// SPDX-License-Identifier: GPL-3.0-or-later
// booklet-print's sheet-layout options through the program itself: a value it does not take ends
// it with 2 and a message naming the option, before anything is printed; one it takes prints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <string>

#include "support/qtpaths.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct ToolRun {
  int exit_code = -1;
  std::string err;
  bool printed = false;  // the PDF file was made
};

constexpr char kTwoPages[] = "first row\r\n#NP\r\nsecond\r\n";

// booklet-print on a book of `text` (by default of two pages) into a PDF file, with `options`
// after BOOK and its mode, in `locale`.
ToolRun Print(const QStringList& mode, const QStringList& options, const QString& locale = "C",
              const char* text = kTwoPages) {
  const quillory::support::TempFolder dir;
  const QString book = quillory::support::QtPath(dir, "book.txt");
  const QString out = quillory::support::QtPath(dir, "out.pdf");
  QFile file(book);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0) {
    return {};
  }
  file.close();
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CUPS_SERVER", quillory::support::QtPath(dir, "no-spooler.sock"));
  env.insert("LC_ALL", locale);
  tool.setProcessEnvironment(env);
  tool.start(BOOKLET_PRINT, QStringList{book} + mode + options + QStringList{"--pdf", out});
  if (!tool.waitForFinished(60'000) || tool.exitStatus() != QProcess::NormalExit) return {};
  return {tool.exitCode(), tool.readAllStandardError().toStdString(), QFileInfo::exists(out)};
}

TEST(LayoutOptionsTest, AValueNotTakenEndsWithTwoAndSaysWhatTheOptionTakes) {
  const std::pair<QStringList, const char*> cases[] = {
      {{"--gutter", "51"}, "--gutter takes millimetres from 0 to 50, such as 5 or 7.5, not 51"},
      {{"--gutter=2,5"}, "--gutter takes millimetres from 0 to 50, such as 5 or 7.5, not 2,5"},
      {{"--creep", "thin"},
       "--creep takes the paper's thickness in millimetres from 0 to 1, such as 0.1, not thin"},
      {{"--paper", "B5"},
       "--paper takes A4, A5, A3, Letter, Legal or a size WxHmm such as 100x150mm, each side "
       "more than 0 mm, not B5"},
      {{"--paper=0x100mm"}, "--paper takes A4, A5, A3, Letter, Legal or a size WxHmm"},
      {{"--shift-backs", "12,0"},
       "--shift-backs takes X,Y in millimetres, each from -10 to 10, such as 0.5,-1, not 12,0"},
      {{"--marks=1"}, "unknown option --marks=1"},
  };
  for (const QStringList& mode : {QStringList{"1"}, QStringList{"--booklet"}}) {
    for (const auto& [options, why] : cases) {
      SCOPED_TRACE((mode + options).join(' ').toStdString());
      const ToolRun run = Print(mode, options);
      EXPECT_EQ(run.exit_code, 2) << run.err;
      EXPECT_THAT(run.err, StartsWith(std::string("booklet-print: ") + why));
      EXPECT_THAT(run.err, HasSubstr("\nusage: booklet-print "));
      EXPECT_FALSE(run.printed);
    }
  }
  const ToolRun page = Print({"1"}, {"--drop-empty-pages"});
  EXPECT_EQ(page.exit_code, 2);
  EXPECT_THAT(page.err, StartsWith("booklet-print: --drop-empty-pages goes with --booklet"));
  EXPECT_FALSE(page.printed);
}

// Millimetres are written with a point in every language, French included.
TEST(LayoutOptionsTest, ValuesTakenPrint) {
  const ToolRun booklet =
      Print({"--booklet"},
            {"--paper", "a5", "--gutter", "2.5", "--creep", "0.1", "--turn-backs", "--shift-backs",
             "-0.5,1", "--marks", "--drop-empty-pages"},
            "fr_FR.UTF-8");
  EXPECT_EQ(booklet.exit_code, 0) << booklet.err;
  EXPECT_TRUE(booklet.printed);
  const ToolRun page = Print({"1"}, {"--gutter=7.5", "--paper=100x150mm"}, "fr_FR.UTF-8");
  EXPECT_EQ(page.exit_code, 0) << page.err;
  EXPECT_TRUE(page.printed);
}

// The tool speaks English, and writes its numbers as English does in every locale: a French
// decimal comma in an English sentence would read as a list.
TEST(LayoutOptionsTest, MessagesWriteMillimetresWithAPointInEveryLocale) {
  const std::string row(200, 'x');
  const std::string text = row + "\r\n";
  const ToolRun run = Print({"1"}, {"--gutter", "7.5"}, "fr_FR.UTF-8", text.c_str());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("Rows stop 7.5 mm before the fold"));
}

}  // namespace
