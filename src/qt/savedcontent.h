// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>
#include <string>

namespace quillory::qt {

// The content a save writes, as the copy records it, to tell later whether the save finished.
struct SavedContent {
  qint64 size = 0;
  QByteArray sha256;
};
SavedContent ContentOf(const QByteArray& text, const QByteArray& end = {});

// The size and SHA-256 of what the regular file at `path` holds, read a part at a time.
std::optional<SavedContent> ContentOfFile(const std::string& path);

bool SameContent(const SavedContent& a, const SavedContent& b);

}  // namespace quillory::qt
