#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

#include "platform/encoding.h"

namespace quillory::platform {

// Bytes of a text file as characters, by the file's encoding.
QString DecodeText(std::string_view bytes, Encoding encoding);

// Characters back into bytes of that encoding; nothing when a character cannot be held in it
// (only possible for Windows-1252).
std::optional<QByteArray> EncodeText(const QString& text, Encoding encoding);

}  // namespace quillory::platform
