// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillory::platform {

// The signal (SIGTERM, SIGINT or SIGHUP) that asked the program to end, noted by its handler the
// moment it comes, so that work that runs long without going back to the event loop (printing a
// booklet) can stop at a point where what it has done stands. Safe to call in a signal handler.
void NoteEndingSignal(int signal_number);

// The signal noted; 0 while none came.
int EndingSignal();

}  // namespace quillory::platform
