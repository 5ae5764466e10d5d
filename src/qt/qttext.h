// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

#include "booklet/encoding.h"

namespace quillory::qt {

// Bytes of a text file as characters, by the file's encoding.
QString DecodeText(std::string_view bytes, booklet::Encoding encoding);

// The most characters of one row that are handed to Qt to show or to print. A list or a printed
// column holds a small part of that, while laying out a row megabytes long (a binary book) would
// freeze the window for minutes.
inline constexpr qsizetype kMaxShownChars = 4096;

// A row as the lists and the printed page show it: DecodeText of as much of `bytes` as can be
// shown (at most the first kMaxShownChars characters), with the characters a plain text editor
// holds out (a lone LF above all) shown as the editor shows them, by their stand-ins, and each tab
// as the spaces to the next tab stop (booklet::ExpandTabs).
QString DecodeShownText(std::string_view bytes, booklet::Encoding encoding);

// Characters back into bytes of that encoding; nothing when a character cannot be held in it
// (only possible for Windows-1252).
std::optional<QByteArray> EncodeText(const QString& text, booklet::Encoding encoding);

}  // namespace quillory::qt
