#include "windows/editortext.h"

#include <QPlainTextEdit>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <deque>
#include <string_view>
#include <vector>

#include "booklet/editorlines.h"

namespace quillory::windows {
namespace {

// Stand-in k carries the object type kStandInObject + k.
constexpr int kStandInObject = QTextFormat::UserObject + 0x4c46;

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

QString FileText(const QTextDocument& document, platform::LineEnd end) {
  std::deque<QString> pieces;  // the runs look into these, which stay where they are
  std::vector<booklet::EditorRun> runs;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) runs.push_back({u"\u2029"});
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      runs.push_back({View(pieces.emplace_back(fragment.text())), HeldOf(fragment.charFormat())});
    }
  }
  const std::u16string text =
      booklet::FromEditor(runs, end == platform::LineEnd::kLf ? u"\n" : u"\r\n");
  // Not QString::fromUtf16, which takes a byte order mark at the start for none of the text's.
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace quillory::windows
