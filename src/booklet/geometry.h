#pragma once

namespace quillory::booklet {

inline constexpr int kRowsPerPage = 36;   // a header, a blank row, 34 body rows
inline constexpr int kPagesPerSheet = 4;  // a folded sheet holds four pages

}  // namespace quillory::booklet
