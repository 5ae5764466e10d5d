// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QDateTime>
#include <optional>
#include <string>

#include "qt/savedcontent.h"

namespace quillory::qt {

// What a copy holds.
enum class KeptKind {
  kSave,      // the old text of a file that a save wrote over in place
  kUnsaved,   // an editor's text that was not saved when the program was ended by a signal
  kReplaced,  // what a file held before a restore wrote a kept text over it
};

// A header is a few short lines and a path: more than this is no header of a copy.
inline constexpr qint64 kMostHeaderBytes = 64 << 10;

// A copy's header, and where its kept text begins.
struct KeptHeader {
  QByteArray path;
  dev_t device = 0;
  ino_t inode = 0;
  QByteArray born;  // the file's birth time, "seconds.nanoseconds"; empty where none is known
  QDateTime begun;
  SavedContent saved;
  std::optional<SavedContent> kept;  // of the text after the header; older copies lack it
  KeptKind kind = KeptKind::kSave;
  qint64 text_at = 0;
};

// The header at the start of `bytes`; nothing when they do not begin as a copy's header.
std::optional<KeptHeader> ParseKeptHeader(const QByteArray& bytes);

// The header of a copy of `kind` that keeps `text` of the file at `path`, whose status is `file`
// (null where there is no file) and birth time `born`, before `saved` is written over it; begun
// now.
QByteArray KeptHeaderOf(KeptKind kind, const std::string& path, const struct stat* file,
                        const QByteArray& born, const SavedContent& saved, const QByteArray& text);

// The birth time of the file at `path` (or of `fd`, with an empty path), where the file system
// keeps one.
QByteArray BirthOf(int fd, const std::string& path);

bool SameBirth(const QByteArray& recorded, const QByteArray& now);

// The file at `path` without links, as the system names it; `path` made absolute when there is
// none.
std::string CanonicalPath(const std::string& path);

}  // namespace quillory::qt
