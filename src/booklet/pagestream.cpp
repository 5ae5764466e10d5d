// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/pagestream.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

#include "booklet/linescan.h"
#include "booklet/pagestarts.h"
#include "booklet/readahead.h"
#include "booklet/sections.h"
#include "booklet/sheetgeometry.h"
#include "booklet/sizes.h"
#include "booklet/textverdict.h"

namespace quillory::booklet {
namespace {

// The body rows of one page from its lines' bytes, as the load lays them out; false when the
// lines do not make that one page, as when the file changed since the way through.
bool PageBody(std::string_view bytes, bool lf, bool first_line, std::size_t body_rows,
              std::vector<std::string_view>& rows) {
  // A file whose lines end at CR may still hold CR LF pairs. The search is for the CR alone, and
  // the check further down steps over an LF right behind it: in "a\r\nb" the line "a" ends at 1
  // and the next begins at 3.
  const char terminator = lf ? '\n' : '\r';
  bool filling = false;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find(terminator, pos);
    std::size_t next = end;
    if (end == std::string_view::npos) {
      // The last line may lack a terminator. A terminator at the very end adds no empty line,
      // since the loop stops there.
      end = next = bytes.size();
    } else {
      ++next;
      if (!lf && next < bytes.size() && bytes[next] == '\n') ++next;
    }
    if (filling || rows.size() == body_rows) return false;  // a line past the page
    const std::string_view line = bytes.substr(pos, end - pos);
    const std::uint64_t length = line.size();
    if (first_line) {
      first_line = false;
      // The first line of the file takes a row whatever it holds, even a '#' or a page break.
      rows.push_back(line);
    } else if (length >= 2 && IsPageBreak(line[0], line[length - 2], line[length - 1], length)) {
      // The marker's own row stays empty and ends the page, so a further line makes the result
      // false.
      filling = true;
      rows.emplace_back();
    } else if (line.empty() || line[0] != '#') {
      rows.push_back(line);
    }
    pos = next;
  }
  return true;
}

// The spread's rows are views into these buffers, so they sit in one heap object that keeps its
// address while its owner is moved.
struct Held {
  std::string headers[2];
  std::unique_ptr<char[]> bytes[2];
};

}  // namespace

SideStatus ReadSheetSide(platform::ReadableFile& file, const Format& format, std::int64_t page,
                         SheetSide& side, platform::FileError* error, std::size_t block) {
  try {
    PageStarts starts(format, page);
    {
      // Leaving this scope joins the reading threads and frees their blocks before the pages are
      // read again.
      ReadAhead ahead(file, block, ReadersFor(file.Size(), block));
      for (;;) {
        const ReadAhead::Got& got = ahead.Next();
        if (got.size < 0) {
          if (error) *error = got.error;
          return SideStatus::kFailed;
        }
        if (got.size > 0) starts.Take(got.bytes, static_cast<std::size_t>(got.size));
        // Worked out before Done(), which gives the slot back to the readers. A file of exactly
        // two blocks ends with a third read of 0 bytes.
        const bool last = got.size < static_cast<long>(block);
        ahead.Done();
        if (last) break;
      }
    }
    starts.Finish();

    side = SheetSide();
    side.spread = Spread(format);
    side.page_total = starts.total();
    side.encoding = starts.verdict().encoding();
    // The total and the encoding are already set for a page outside the book.
    if (page < 1 || page > side.page_total) return SideStatus::kRead;
    // With 8 pages, page 3 is paired with 8 + 1 − 3 = 6.
    const std::int64_t partner = SectionPartner(side.page_total, 0, page);  // one booklet
    side.pages = LeftFirst(page, partner);
    side.spread.in_booklet = true;
    side.spread.sheet = SheetFromOutside(0, page, partner);

    auto held = std::make_shared<Held>();
    const bool lf = starts.verdict().line_ends() == TextVerdict::LineEnds::kLf;
    // The header and the blank row below it take two rows: 60 per page leave 58.
    const auto body_rows = static_cast<std::size_t>(format.rows_per_page - 2);
    const std::int64_t both[2] = {side.pages.first, side.pages.second};
    PageRows* const shown[2] = {&side.spread.left, &side.spread.right};
    for (int k = 0; k < 2; ++k) {
      PageRows& rows = *shown[k];
      held->headers[k] = format.Header(both[k]);
      rows[0] = held->headers[k];
      rows[1] = " ";
      const auto lines = starts.Lines(both[k]);
      if (!lines) continue;
      const std::uint64_t size = lines->second - lines->first;
      held->bytes[k] = std::make_unique_for_overwrite<char[]>(size);
      const long n = file.ReadAt(lines->first, held->bytes[k].get(), size, error);
      if (n < 0) return SideStatus::kFailed;
      // Fewer bytes than the first pass counted mean that the file has shrunk.
      if (static_cast<std::uint64_t>(n) != size) return SideStatus::kChanged;
      std::vector<std::string_view> body;
      if (!PageBody({held->bytes[k].get(), size}, lf, lines->first == 0, body_rows, body)) {
        return SideStatus::kChanged;
      }
      std::copy(body.begin(), body.end(), rows.begin() + 2);
    }
    // Checked after both reads, so that a change during the second one counts too.
    if (starts.taken() != file.Size() || !file.Unchanged()) return SideStatus::kChanged;
    // The views last only as long as this object, so the rows are to be used only after kRead.
    side.held = std::move(held);
    return SideStatus::kRead;
  } catch (const std::bad_alloc&) {
    if (error) *error = {{}, OutOfMemoryReason(file.Size())};
    return SideStatus::kFailed;
  }
}

}  // namespace quillory::booklet
