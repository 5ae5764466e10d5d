// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <optional>
#include <string>

#include "qt/keptheader.h"

namespace quillory::qt {

// Opens a copy to read: a regular file of this user's, not through a link, without waiting for
// a writer. -1 with the reason otherwise.
int OpenKeptCopy(const std::string& copy, struct stat* file, std::string* why);

// The header of the open copy: only its first bytes are read.
std::optional<KeptHeader> ReadKeptHeader(int fd, const struct stat& file);

// The kept text of the open copy; nothing when it is not the text its header describes.
std::optional<QByteArray> ReadKeptText(int fd, const struct stat& file, const KeptHeader& header);

}  // namespace quillory::qt
