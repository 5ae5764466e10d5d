// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>

namespace quillory::windows {

// The keys of a command: `key`, which the help text and the menus name, and whatever else the
// desktop binds to the standard command `standard` (QKeySequence::UnknownKey for none).
inline QList<QKeySequence> CommandKeys(
    const QKeySequence& key, QKeySequence::StandardKey standard = QKeySequence::UnknownKey) {
  QList<QKeySequence> keys{key};
  if (standard != QKeySequence::UnknownKey) {
    for (const QKeySequence& bound : QKeySequence::keyBindings(standard)) {
      if (!keys.contains(bound)) keys << bound;
    }
  }
  return keys;
}

}  // namespace quillory::windows
