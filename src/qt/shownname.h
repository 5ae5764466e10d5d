// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

namespace quillory::qt {

// The file that a path shown in Unicode stands for. Qt names files in Unicode, so a name whose
// bytes are not UTF-8 comes back from its file dialog with replacement characters (U+FFFD), and
// the UTF-8 bytes of those name another file or none. Each part of the path that holds such a
// character is matched against its folder's own entries, read as bytes.
struct ShownName {
  std::string path;  // the system's bytes; as shown, in UTF-8, where no entry matched
  // Set when several entries of one folder are shown as the same name: which is meant cannot be
  // told. `path` then names the folder, and `shown` the name they share.
  bool several = false;
  QString shown;
};
ShownName FileShownAs(const QString& shown_path);

}  // namespace quillory::qt
