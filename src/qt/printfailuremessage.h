// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "booklet/bookletprinter.h"
#include "booklet/printer.h"

namespace quillory::qt {

// What a print command was doing, for the message that tells of its failure.
enum class PrintTask {
  kPage,     // Print This Page, or booklet-print's sheet side
  kBooklet,  // the whole booklet as one job
  kFronts,   // the first pass of printing one side at a time
  kBacks,    // the second pass
  kSetup,    // Printer Setup
};

// The task of printing these sides of the booklet.
PrintTask BookletTask(booklet::BookletSides sides);

// Where the user goes on from: the program's windows (Printer Setup, Print to File) or the
// booklet-print tool (--pdf OUT), whose message is one paragraph.
enum class PrintAdvice { kWindow, kTool };

// The message for a print that failed: what was not printed and why, in words for the user (the
// server and the printer named, the system's or the server's own reason in brackets), then what
// the user can do next.
QString PrintFailureMessage(const booklet::PrintFailure& failure, PrintTask task,
                            PrintAdvice advice = PrintAdvice::kWindow);

// What the printer's queue does with a document: before it is sent (`sent` false), that it will
// wait there ("The printer "office" is stopped (paused): the booklet will wait in its queue until
// the printer is started."); after, that it waits. A queue that takes no jobs is a failure
// (PrintFailureMessage).
QString QueueHoldMessage(const booklet::QueueHold& hold, PrintTask task, bool sent = false);

// The failure a queue that takes no jobs would give.
booklet::PrintFailure RefusalOf(const booklet::QueueHold& hold);

}  // namespace quillory::qt
