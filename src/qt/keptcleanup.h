// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "qt/keptheader.h"

namespace quillory::qt {

// The copy was made more than kKeptDays ago.
bool PastItsTime(const KeptHeader& header);

// No file is the one the copy was made from any more.
bool MatchesNoFile(const KeptHeader& header);

// Removes the unfinished copies in `folder` whose writers have gone.
void DropUnfinishedCopies(const std::string& folder);

}  // namespace quillory::qt
