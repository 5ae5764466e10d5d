// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace quillory::booklet {

// A booklet folded as one closes and staples up to about 20 sheets (80 pages) of ordinary paper;
// thicker, it springs open and a stapler no longer reaches through. Past this many sheets the
// program offers to print the booklet in sections.
inline constexpr std::int64_t kFoldableSheets = 20;

// A long booklet prints in sections (signatures): consecutive runs of S sheets, each folded on
// its own, the folded sections then stacked in order and bound. With T pages, section j holds
// pages 4S(j − 1) + 1 to min(4S·j, T); the last one may hold fewer sheets. Within a section of
// pages a..b, page p shares its sheet side with page a + b − p, so one section of T/4 sheets (or
// more) is the whole booklet, page p beside page T + 1 − p. Throughout, `sheets` is S, and 0
// (or anything below 1) means one booklet.

// The sheets per section actually used: S, or T/4 for one booklet and for an S that large.
std::int64_t SectionSheets(std::int64_t pages, std::int64_t sheets);

// How many sections the booklet has (0 for no pages).
std::int64_t SectionCount(std::int64_t pages, std::int64_t sheets);

// The page that shares page p's sheet side. Its page of the pair with the odd place in the
// section (and so the odd page, as every section starts on an odd page) is on the right.
std::int64_t SectionPartner(std::int64_t pages, std::int64_t sheets, std::int64_t page);

// The sheet sides in the order they print: section 1's, then section 2's, …; section j's sides
// are those of its pages a, a + 1, …, each section having an even number of sides, so that odd
// sides are fronts and even sides are backs throughout. The page whose sheet side is side `side`
// (from 1).
std::int64_t SidePage(std::int64_t pages, std::int64_t sheets, std::int64_t side);

// Where side `side` (from 1) lies: its section and its place in it, both from 1.
struct SectionPlace {
  std::int64_t section;
  std::int64_t side_in_section;
  std::int64_t sides_in_section;
};
SectionPlace PlaceOfSide(std::int64_t pages, std::int64_t sheets, std::int64_t side);

// The sheets per section that split `sheets` sheets into as few sections of at most `limit` as
// possible, as evenly as sections of one size allow: 209 sheets with a limit of 20 make 11
// sections of 19.
std::int64_t EvenSectionSheets(std::int64_t sheets, std::int64_t limit);

}  // namespace quillory::booklet
