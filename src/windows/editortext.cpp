// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/editortext.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <deque>
#include <string_view>
#include <vector>

#include "booklet/editorlines.h"

namespace quillory::windows {
namespace {

// Stand-in k carries the object type kStandInObject + k.
constexpr int kStandInObject = QTextFormat::UserObject + 0x4c46;

// The marks of copied text: one byte for each UTF-16 unit of its plain text, 0 for an unmarked
// one, k + 1 for a stand-in of mark k.
constexpr auto kMarksFormat = "application/x-quillory-stand-in-marks";

std::u16string_view View(QStringView text) {
  return {text.utf16(), static_cast<std::size_t>(text.size())};
}

int HeldOf(const QTextCharFormat& format) {
  const int held = format.objectType() - kStandInObject;
  return held >= 0 && held < static_cast<int>(booklet::kHeldOut.size()) ? held : -1;
}

}  // namespace

void ShowLines(QPlainTextEdit& editor, const QStringList& lines) {
  std::vector<std::u16string_view> views;
  views.reserve(static_cast<std::size_t>(lines.size()));
  for (const QString& line : lines) views.push_back(View(line));
  const booklet::EditorLines shown = booklet::ToEditor(views);
  editor.setPlainText(QString(reinterpret_cast<const QChar*>(shown.text.data()),
                              static_cast<qsizetype>(shown.text.size())));

  QTextDocument* document = editor.document();
  // Marking what was read is no edit of the user's: nothing to undo, nothing modified.
  document->setUndoRedoEnabled(false);
  QTextCursor cursor(document);
  cursor.beginEditBlock();
  // The new text takes over the format at the cursor of the old one, which may be a mark.
  cursor.select(QTextCursor::Document);
  cursor.setCharFormat(QTextCharFormat());
  for (const booklet::StandInRun& run : shown.stand_ins) {
    cursor.setPosition(static_cast<int>(run.position));
    cursor.setPosition(static_cast<int>(run.position + run.length), QTextCursor::KeepAnchor);
    QTextCharFormat mark;
    mark.setObjectType(kStandInObject + run.held);
    cursor.mergeCharFormat(mark);
  }
  cursor.endEditBlock();
  document->setUndoRedoEnabled(true);
  document->setModified(false);
}

QString FileText(const QTextDocument& document, qt::LineEnd end) {
  std::deque<QString> pieces;  // the runs look into these, which stay where they are
  std::vector<booklet::EditorRun> runs;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) runs.push_back({u"\u2029"});
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      runs.push_back({View(pieces.emplace_back(fragment.text())), HeldOf(fragment.charFormat())});
    }
  }
  const std::u16string text = booklet::FromEditor(runs, end == qt::LineEnd::kLf ? u"\n" : u"\r\n");
  // Not QString::fromUtf16, which takes a byte order mark at the start for none of the text's.
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

void AddStandInMarks(const QTextCursor& selection, QMimeData& data) {
  const int start = selection.selectionStart();
  const int end = selection.selectionEnd();
  QByteArray marks(end - start, '\0');
  bool any = false;
  const QTextDocument& document = *selection.document();
  for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int held = HeldOf(fragment.charFormat());
      if (held < 0) continue;
      const int from = std::max(fragment.position(), start);
      const int to = std::min(fragment.position() + fragment.length(), end);
      for (int p = from; p < to; ++p) marks[p - start] = static_cast<char>(held + 1);
      any = any || from < to;
    }
  }
  if (any) data.setData(QString::fromLatin1(kMarksFormat), marks);
}

bool InsertWithStandInMarks(QTextCursor& cursor, const QMimeData& data) {
  const QString format = QString::fromLatin1(kMarksFormat);
  if (!data.hasFormat(format)) return false;
  const QString text = data.text();
  const QByteArray marks = data.data(format);
  if (marks.size() != text.size()) return false;
  cursor.beginEditBlock();
  for (qsizetype from = 0; from < text.size();) {
    qsizetype to = from + 1;
    while (to < text.size() && marks[to] == marks[from]) ++to;
    const int held = static_cast<unsigned char>(marks[from]) - 1;
    const QString run = text.mid(from, to - from);
    if (held >= 0 && held < static_cast<int>(booklet::kHeldOut.size())) {
      QTextCharFormat mark = cursor.charFormat();
      mark.setObjectType(kStandInObject + held);
      cursor.insertText(run, mark);
    } else {
      cursor.insertText(run);  // takes over its neighbour's format, never its mark
    }
    from = to;
  }
  cursor.endEditBlock();
  return true;
}

}  // namespace quillory::windows
