// SPDX-License-Identifier: GPL-3.0-or-later
// The print queue's names of the window's jobs: in English the core's own, word for word, for
// every kind of job; in German worded in German. The sheet's number at a front's foot likewise.
#include "qt/jobnames.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <vector>

#include "booklet/spreadprinter.h"
#include "qt/sheetnumbertext.h"

namespace quillory::qt {
namespace {

using booklet::BookletJob;
using booklet::BookletSides;

std::vector<BookletJob> Jobs() {
  std::vector<BookletJob> jobs;
  for (const BookletSides sides : {BookletSides::kAll, BookletSides::kFronts, BookletSides::kBacks,
                                   BookletSides::kFrontsThenBacks}) {
    BookletJob job{sides};
    jobs.push_back(job);
    job.sheets_per_section = 3;
    jobs.push_back(job);
    job.sheets_per_section = 1;
    job.reverse = true;
    jobs.push_back(job);
    job = BookletJob{sides};
    job.first = 3;
    job.last = 3;
    jobs.push_back(job);
    job.last = 5;
    jobs.push_back(job);
    job.last = -1;
    jobs.push_back(job);
    job = BookletJob{sides};
    job.first_sheet = 2;
    job.last_sheet = 2;
    jobs.push_back(job);
    job.last_sheet = 4;
    jobs.push_back(job);
    job.last_sheet = -1;
    jobs.push_back(job);
    // The sections count on the pages printed: 8 pages less their empty four are one section.
    job = BookletJob{sides};
    job.sheets_per_section = 1;
    job.drop_empty_pages = true;
    jobs.push_back(job);
  }
  return jobs;
}

TEST(JobNamesTest, InEnglishTheyAreTheCoresNames) {
  for (const std::int64_t pages : {8, 48}) {
    for (const BookletJob& job : Jobs()) {
      const std::string core = booklet::BookletDocumentName("book ä.txt", job, pages);
      EXPECT_EQ(BookletJobName(QStringLiteral("book ä.txt"), job, pages).toStdString(), core);
    }
    for (std::int64_t page = 1; page <= pages; ++page) {
      EXPECT_EQ(SheetSideJobName(QStringLiteral("book.txt"), page, pages).toStdString(),
                booklet::SheetSideName("book.txt", page, pages));
    }
  }
}

TEST(JobNamesTest, InGermanTheyAreGerman) {
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral(QUILLORY_DATA_DIR "/translations/quillory_de.qm")));
  QCoreApplication::installTranslator(&german);
  BookletJob job{BookletSides::kFronts};
  job.sheets_per_section = 3;
  job.reverse = true;
  job.first_sheet = 2;
  job.last_sheet = 4;
  EXPECT_EQ(BookletJobName(QStringLiteral("buch.txt"), job, 48),
            "buch.txt, Heft, Vorderseiten in 4 Lagen zu 3 Blättern von hinten nach vorn, "
            "Blätter 2 bis 4");
  EXPECT_EQ(SheetSideJobName(QStringLiteral("buch.txt"), 1, 8), "buch.txt, Seiten 8 und 1");
  EXPECT_EQ(SheetNumberText({2, 5, 0, 0}), "Blatt 2 von 5");
  EXPECT_EQ(SheetNumberText({2, 5, 1, 3}), "Blatt 2 von 5 · Lage 1 von 3");
  QCoreApplication::removeTranslator(&german);
}

// The mark at a front's foot, from the core's numbers: the section only in sections.
TEST(SheetNumberTest, InEnglishItNamesTheSheetAndInSectionsTheSection) {
  EXPECT_EQ(SheetNumberText({2, 5, 0, 0}), "sheet 2 of 5");
  EXPECT_EQ(SheetNumberText({12, 40, 3, 4}), "sheet 12 of 40 · section 3 of 4");
}

}  // namespace
}  // namespace quillory::qt
