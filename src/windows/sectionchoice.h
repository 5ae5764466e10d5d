// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace quillory::qt {
class MessageBoxes;
}

namespace quillory::windows {

// Whether a booklet of `pages` pages prints in sections (sections.h), and of how many sheets:
// asked before the preview of a booklet thicker than one fold holds, and of any booklet when
// `always`. The sheets per section, 0 for one booklet; nothing when the user cancelled.
std::optional<std::int64_t> ChooseSections(qt::MessageBoxes& messages, QWidget* window,
                                           std::int64_t pages, bool always);

// The sections as the messages name them ("11 sections of 19 sheets"); empty for one booklet.
QString SectionsName(std::int64_t pages, std::int64_t sheets);

// What the preview says of the sections: which of its pages are which section's sides.
QString PreviewSectionsNote(std::int64_t pages, std::int64_t sheets);

}  // namespace quillory::windows
