// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "qt/printfailuremessage.h"

namespace quillory::qt {

// What a print tells the user, by which the voice says it.
enum class Told {
  kNote,     // something to know of a print that went on: the document waits in its queue
  kDone,     // the print is done: where it went, how to fold the sheets
  kFailure,  // something was not printed, and why
};

// A question a print asks before it goes on.
struct PrintQuestion {
  // What it asks about, for a voice that cannot ask and says something of its own instead.
  enum class Topic { kQueue, kCutRows, kCopies, kEmptyPages };
  Topic topic = Topic::kQueue;
  QString text;
  QStringList answers;
  // The answer that closing the question gives.
  int cancel = 0;
  // The answer taken where nobody can be asked: the print goes on, and the question is said.
  int unasked = 0;
};

// How a print speaks to its user: message boxes in the window, standard error and the exit status
// in booklet-print. The print flow (printflow.h) says everything through it.
class PrintVoice {
 public:
  virtual ~PrintVoice() = default;

  // Where the user goes on from, for the advice a failure ends with.
  virtual PrintAdvice Advice() const = 0;
  // Whether a question reaches someone who answers it; a voice that cannot ask says the question
  // and takes its `unasked` answer.
  virtual bool CanAsk() const = 0;
  // A count as the texts show it: in the user's locale unless the voice has its own.
  virtual QString Number(std::int64_t n) const {
    return QLocale().toString(static_cast<qlonglong>(n));
  }

  virtual void Tell(const QString& text, Told kind) = 0;
  // The index of the answer chosen.
  virtual int Ask(const PrintQuestion& question) = 0;
};

}  // namespace quillory::qt
