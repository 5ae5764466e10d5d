// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sectionchoice.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

#include "booklet/format.h"
#include "booklet/sections.h"
#include "qt/messagebox.h"
#include "windows/counts.h"

namespace quillory::windows {
namespace {

// The texts are marked where they stand, QT_TRANSLATE_NOOP("SectionChoice", ...), for lupdate.
QString Tr(const char* text, int n = -1) {
  // The context here must match the one in the markers, or the lookup finds nothing and the
  // English text comes back. An n of -1 means the text has no plural forms.
  return QCoreApplication::translate("SectionChoice", text, nullptr, n);
}

// Only marked here; Tr looks it up at each use, when a translator can be installed.
constexpr char kTitle[] = QT_TRANSLATE_NOOP("SectionChoice", "Print Booklet");

// The sheets per section the user types, `offered` first; 0 for one booklet.
std::optional<std::int64_t> AskSheets(qt::MessageBoxes& messages, QWidget* window,
                                      std::int64_t sheets, std::int64_t offered) {
  // The number box works in int, so a count of sheets past its range is capped before the cast.
  const int most =
      static_cast<int>(std::min<std::int64_t>(sheets, std::numeric_limits<int>::max()));
  const std::optional<int> chosen = messages.AskNumber(
      window,
      Tr(QT_TRANSLATE_NOOP(
             "SectionChoice",
             "Sheets in each section, from 1 to %1. Each section folds on its own; %1 makes one "
             "booklet."))
          .arg(Count(sheets)),
      static_cast<int>(std::clamp<std::int64_t>(offered, 1, most)), 1, most, Tr(kTitle));
  if (!chosen) return std::nullopt;
  // A section that holds every sheet is one booklet: of 30 sheets, 30 gives 0 and 29 gives 29.
  // Cancelling gave nullopt above, so callers must keep that apart from 0.
  return *chosen >= sheets ? 0 : *chosen;
}

}  // namespace

std::optional<std::int64_t> ChooseSections(qt::MessageBoxes& messages, QWidget* window,
                                           std::int64_t pages, bool always) {
  const std::int64_t sheets = pages / booklet::Format::kPagesPerSheet;
  if (sheets <= booklet::kFoldableSheets) {
    // A single sheet cannot be divided, so it is not asked about even when `always`.
    if (!always || sheets <= 1) return 0;
    // Half the sheets, rounded up so that two sections hold them all: 15 sheets offer 8, while 7
    // would leave one over.
    return AskSheets(messages, window, sheets, (sheets + 1) / 2);
  }
  // The message names this size, In Sections returns it and Other Section Size starts from it, so
  // the three agree.
  const std::int64_t even = booklet::EvenSectionSheets(sheets, booklet::kFoldableSheets);
  const int chosen = messages.Ask(
      window,
      Tr(QT_TRANSLATE_NOOP(
             "SectionChoice",
             "This booklet has %1 sheets. Folded as one it will not close or staple. Print it in "
             "sections?\n\n"
             "In Sections prints it in %2, each folded on its own, then stacked in order and "
             "bound. "
             "Other Section Size lets you choose how many sheets each section has."))
          .arg(Count(sheets), SectionsName(pages, even)),
      {Tr(QT_TRANSLATE_NOOP("SectionChoice", "In Sections")),
       Tr(QT_TRANSLATE_NOOP("SectionChoice", "Other Section Size…")),
       Tr(QT_TRANSLATE_NOOP("SectionChoice", "One Booklet")),
       Tr(QT_TRANSLATE_NOOP("SectionChoice", "Cancel"))},
      3, Tr(kTitle));
  // The cases are positions in the button list above; reorder both together.
  switch (chosen) {
    case 0:
      return even;
    case 1:
      return AskSheets(messages, window, sheets, even);
    case 2:
      return 0;
    default:
      return std::nullopt;
  }
}

QString SectionsName(std::int64_t pages, std::int64_t sheets) {
  const std::int64_t sections = booklet::SectionCount(pages, sheets);
  if (sections <= 1) return {};
  const std::int64_t per = booklet::SectionSheets(pages, sheets);
  // One sheet has a text of its own because Tr gets no number here to pick a plural by.
  const QString each = per == 1
                           ? Tr(QT_TRANSLATE_NOOP("SectionChoice", "1 sheet"))
                           : Tr(QT_TRANSLATE_NOOP("SectionChoice", "%1 sheets")).arg(Count(per));
  return Tr(QT_TRANSLATE_NOOP("SectionChoice", "%1 sections of %2")).arg(Count(sections), each);
}

QString PreviewSectionsNote(std::int64_t pages, std::int64_t sheets) {
  if (booklet::SectionCount(pages, sheets) <= 1) return {};
  // A sheet has two sides and a preview page shows one. Sections of 19 sheets give pages 1 to 38,
  // then 39 to 76; a booklet of 120 pages has only 60 sides, so the second range stops at 60.
  const std::int64_t sides = 2 * booklet::SectionSheets(pages, sheets);
  return Tr(QT_TRANSLATE_NOOP(
                "SectionChoice",
                "In %1: preview pages 1 to %2 are sides 1 to %2 of section 1, pages %3 to %4 those "
                "of section 2, and so on"))
      .arg(SectionsName(pages, sheets), Count(sides), Count(sides + 1),
           Count(std::min(2 * sides, pages / 2)));
}

}  // namespace quillory::windows
