// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>
#include <string>

#include "qt/keptheader.h"

namespace quillory::qt {

// A text kept for a file, offered back when the file is opened.
struct KeptText {
  std::string copy;  // the copy's path
  QByteArray text;   // what the file held before that save, or the unsaved text
  QDateTime begun;   // when that save began, or when the text was kept
  KeptKind kind = KeptKind::kSave;
  // The copy was made from the very file at the path (its device, inode and birth time, changed
  // since that save began). False for a copy matched by the file's name alone: the file there now
  // was replaced or made anew since.
  bool same_file = true;
};

// The text kept for the file at `path` (links followed): by a save of that very file that did not
// finish and left the file holding neither that save's text nor its old one, by a save of the
// file that had that name, or at a signal that ended the program while an editor held unsaved
// changes of it. Copies that are no longer needed (the file holds the text kept or the text the
// save wrote) are removed on the way, and so are those past their time. Nothing when there is
// none.
std::optional<KeptText> FindKeptText(const std::string& path);

// Removes the copy: the file stays as it is.
void DropKeptText(const KeptText& kept);

}  // namespace quillory::qt
