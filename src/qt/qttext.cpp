// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qttext.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "booklet/columns.h"
#include "booklet/editorlines.h"

namespace quillory::qt {

QString DecodeText(std::string_view bytes, booklet::Encoding encoding) {
  switch (encoding) {
    case booklet::Encoding::kUtf8: {
      // A byte order mark is a character of the text like any other (QString::fromUtf8 would drop
      // one at the start), so that a text read and written back keeps its bytes.
      QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                         QStringConverter::Flag::ConvertInitialBom);
      return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    case booklet::Encoding::kWindows1252:
      break;
  }
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    // Every code point of Windows-1252 lies in the Basic Multilingual Plane.
    *out++ =
        QChar(static_cast<char16_t>(booklet::Windows1252ToUnicode(static_cast<std::uint8_t>(c))));
  }
  return text;
}

namespace {

QString WithStandIns(QString text) {
  booklet::ShowHeldOut(
      {reinterpret_cast<char16_t*>(text.data()), static_cast<std::size_t>(text.size())});
  return text;
}

}  // namespace

QString DecodeShownText(std::string_view bytes, booklet::Encoding encoding) {
  // No character takes more than three bytes for each UTF-16 unit it decodes to, so this prefix
  // gives more than is kept, and a sequence it cuts falls among what is dropped.
  const std::size_t enough = 4 * static_cast<std::size_t>(kMaxShownChars);
  if (!bytes.empty() && std::memchr(bytes.data(), '\t', std::min(bytes.size(), enough))) {
    // A tab shows as the spaces to the next tab stop, as the rows are wrapped and printed; the
    // columns of what is shown depend on nothing after it.
    const std::string expanded = booklet::ExpandTabs(bytes.substr(0, enough), encoding);
    return DecodeShownText(expanded, encoding);
  }
  if (bytes.size() <= static_cast<std::size_t>(kMaxShownChars)) {
    return WithStandIns(DecodeText(bytes, encoding));
  }
  QString text = DecodeText(bytes.substr(0, enough), encoding);
  qsizetype kept = std::min(text.size(), kMaxShownChars);
  if (kept < text.size() && text[kept - 1].isHighSurrogate()) --kept;  // a pair stays whole
  text.truncate(kept);
  return WithStandIns(std::move(text));
}

std::optional<QByteArray> EncodeText(const QString& text, booklet::Encoding encoding) {
  switch (encoding) {
    case booklet::Encoding::kUtf8:
      return text.toUtf8();
    case booklet::Encoding::kWindows1252:
      break;
  }
  QByteArray bytes(text.size(), Qt::Uninitialized);
  char* out = bytes.data();
  for (const QChar c : text) {
    const auto byte = booklet::UnicodeToWindows1252(c.unicode());
    if (!byte) return std::nullopt;
    *out++ = static_cast<char>(*byte);
  }
  return bytes;
}

}  // namespace quillory::qt
