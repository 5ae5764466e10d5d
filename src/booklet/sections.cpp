// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/sections.h"

#include "booklet/format.h"

namespace quillory::booklet {

// Pure arithmetic that maps pages and sheet sides to the sections of a booklet. The other
// functions that take a page count start from SectionSheets, and its 0, for a booklet of no whole
// sheet, is tested before anything is divided by it. Pages, sides and sections count from 1, so
// positions have 1 taken off before a division.
std::int64_t SectionSheets(std::int64_t pages, std::int64_t sheets) {
  const std::int64_t all = pages > 0 ? pages / Format::kPagesPerSheet : 0;
  return sheets < 1 || sheets > all ? all : sheets;
}

std::int64_t SectionCount(std::int64_t pages, std::int64_t sheets) {
  const std::int64_t per = SectionSheets(pages, sheets);
  if (per == 0) return 0;
  const std::int64_t all = pages / Format::kPagesPerSheet;
  return (all + per - 1) / per;
}

std::int64_t SectionPartner(std::int64_t pages, std::int64_t sheets, std::int64_t page) {
  const std::int64_t span = Format::kPagesPerSheet * SectionSheets(pages, sheets);
  if (span == 0) return 0;
  // 24 pages in sections of 4 sheets make a span of 16: page 18 gives first 17, last is held to
  // 24, and the partner is 23.
  const std::int64_t first = (page - 1) / span * span + 1;
  const std::int64_t last = first + span - 1 < pages ? first + span - 1 : pages;
  return first + last - page;
}

std::int64_t SidePage(std::int64_t pages, std::int64_t sheets, std::int64_t side) {
  // A full section has 2S sides, one for each of its first 2S pages.
  const std::int64_t sides = 2 * SectionSheets(pages, sheets);
  if (sides == 0) return 0;
  const std::int64_t section = (side - 1) / sides;
  // Each earlier section takes up 2 * sides pages: with 2 sheets a section, side 5 is page 9.
  return section * 2 * sides + (side - 1) % sides + 1;
}

SectionPlace PlaceOfSide(std::int64_t pages, std::int64_t sheets, std::int64_t side) {
  const std::int64_t sides = 2 * SectionSheets(pages, sheets);
  if (sides == 0) return {0, 0, 0};
  const std::int64_t section = (side - 1) / sides;
  const std::int64_t all = pages / 2;
  const std::int64_t left = all - section * sides;
  return {section + 1, (side - 1) % sides + 1, left < sides ? left : sides};
}

std::int64_t EvenSectionSheets(std::int64_t sheets, std::int64_t limit) {
  if (sheets < 1) return 0;
  if (limit < 1) limit = 1;
  const std::int64_t sections = (sheets + limit - 1) / limit;
  // Rounded up, so that no sheet is left over: 21 sheets in 2 sections give 11.
  return (sheets + sections - 1) / sections;
}

}  // namespace quillory::booklet
