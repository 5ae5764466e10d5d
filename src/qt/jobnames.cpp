// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/jobnames.h"

#include <QCoreApplication>

#include "booklet/sections.h"
#include "booklet/spread.h"

namespace quillory::qt {
namespace {

// Puts together the translated titles of print jobs. BookletJobName picks a base phrase by the
// sides printed, fills in the book's name, then appends phrases for sections, reversed order, a
// sheet range and a side range, leaving out those that would only state the default.
// SheetSideJobName fills a single phrase with two page numbers. Phrases are marked for extraction
// and looked up by Tr under the same context, "JobName"; the two must agree or the translation is
// not found.
QString Tr(const char* text) { return QCoreApplication::translate("JobName", text); }

QString Number(std::int64_t n) { return QString::number(n); }

}  // namespace

QString BookletJobName(const QString& book_name, const booklet::BookletJob& job,
                       std::int64_t book_pages) {
  const std::int64_t pages = booklet::JobPages(book_pages, job);
  QString name;
  switch (job.sides) {
    case booklet::BookletSides::kAll:
      name = Tr(QT_TRANSLATE_NOOP("JobName", "%1, booklet"));
      break;
    case booklet::BookletSides::kFronts:
      name = Tr(QT_TRANSLATE_NOOP("JobName", "%1, booklet fronts"));
      break;
    case booklet::BookletSides::kBacks:
      name = Tr(QT_TRANSLATE_NOOP("JobName", "%1, booklet backs"));
      break;
    case booklet::BookletSides::kFrontsThenBacks:
      name = Tr(QT_TRANSLATE_NOOP("JobName", "%1, booklet fronts then backs"));
      break;
  }
  // The book's name goes in before anything is appended, and later phrases fill their own markers
  // first, so a name containing "%1" is left as it is.
  name = name.arg(book_name);
  const std::int64_t sections = booklet::SectionCount(pages, job.sheets_per_section);
  if (sections > 1) {
    const std::int64_t sheets = booklet::SectionSheets(pages, job.sheets_per_section);
    name +=
        sheets == 1
            ? Tr(QT_TRANSLATE_NOOP("JobName", " in %1 sections of 1 sheet")).arg(Number(sections))
            : Tr(QT_TRANSLATE_NOOP("JobName", " in %1 sections of %2 sheets"))
                  .arg(Number(sections), Number(sheets));
  }
  if (job.reverse) name += Tr(QT_TRANSLATE_NOOP("JobName", " last to first"));
  // A first sheet of 1 with a negative last sheet means the whole range and adds nothing. 3 and 3
  // give ", sheet 3"; 2 and -1 give ", sheets 2 to the last"; 1 and 4 give ", sheets 1 to 4".
  if (job.first_sheet != 1 || job.last_sheet >= 0) {
    if (job.first_sheet == job.last_sheet) {
      name += Tr(QT_TRANSLATE_NOOP("JobName", ", sheet %1")).arg(Number(job.first_sheet));
    } else if (job.last_sheet < 0) {
      name +=
          Tr(QT_TRANSLATE_NOOP("JobName", ", sheets %1 to the last")).arg(Number(job.first_sheet));
    } else {
      name += Tr(QT_TRANSLATE_NOOP("JobName", ", sheets %1 to %2"))
                  .arg(Number(job.first_sheet), Number(job.last_sheet));
    }
  }
  if (job.first != 1 || job.last >= 0) {
    if (job.first == job.last) {
      name += Tr(QT_TRANSLATE_NOOP("JobName", ", side %1")).arg(Number(job.first));
    } else if (job.last < 0) {
      name += Tr(QT_TRANSLATE_NOOP("JobName", ", sides %1 to the last")).arg(Number(job.first));
    } else {
      name += Tr(QT_TRANSLATE_NOOP("JobName", ", sides %1 to %2"))
                  .arg(Number(job.first), Number(job.last));
    }
  }
  return name;
}

QString SheetSideJobName(const QString& book_name, std::int64_t page, std::int64_t pages) {
  const auto [left, right] = booklet::SheetSidePages(page, pages);
  // One arg call with three strings replaces all markers in a single pass, so a "%2" inside the
  // book's name is not taken for a marker.
  return Tr(QT_TRANSLATE_NOOP("JobName", "%1, pages %2 and %3"))
      .arg(book_name, Number(left), Number(right));
}

}  // namespace quillory::qt
