// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <string>
#include <vector>

namespace quillory::qt {

// What the folder of the copies takes: a copy of at most kMostKeptBytes, at most kMostCopies of
// them, and one that no file matches any more is kept for kKeptDays.
inline constexpr qint64 kMostKeptBytes = qint64{64} << 20;
inline constexpr int kMostCopies = 100;
inline constexpr int kKeptDays = 30;

// The ends of the copies' names: a kept copy, and one still being written.
inline constexpr char kKeptEnd[] = ".kept";
inline constexpr char kUnfinishedEnd[] = ".part";

// The folder of the copies; empty when there is none, with neither $XDG_STATE_HOME nor $HOME an
// absolute path.
std::string KeptCopyFolder();

// The folder of the copies, made when `make`, and kept to this user alone. Empty, with the
// reason, when there is none this user may trust.
std::string TrustedKeptFolder(bool make, std::string* reason);

// The copies in the folder whose names end in `end`, in the order of their names.
std::vector<std::string> KeptCopiesEndingIn(const std::string& folder, const char* end);

}  // namespace quillory::qt
