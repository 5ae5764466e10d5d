// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillory::platform {

// The processors this process may run on, at least 1: fewer than the machine has where the process
// is bound to some of them, which the machine's count would not tell.
int UsableProcessors();

}  // namespace quillory::platform
