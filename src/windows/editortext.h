// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "qt/savefile.h"

class QMimeData;
class QPlainTextEdit;
class QTextCursor;
class QTextDocument;

namespace quillory::windows {

// How a plain text editor holds a file's lines (see booklet/editorlines.h): the stand-ins for
// the characters it cannot hold carry a mark of their own in the document, an object type on
// their character format. Qt drops a character's object type from the format that typed, pasted
// or dropped text takes over from its neighbour, so only the stand-ins put there when the file was
// read carry it, and undo brings it back with the character.

// Shows `lines` in `editor`, one paragraph per line, as text not modified and nothing to undo.
void ShowLines(QPlainTextEdit& editor, const QStringList& lines);

// The file's text for what `document` holds: lines separated by `end`, no terminator after the
// last; marked stand-ins go back to their characters, everything else is saved as it stands.
QString FileText(const QTextDocument& document, qt::LineEnd end);

// A copy of the selection of `selection` carries, beside its plain text, which of its characters
// are marked stand-ins, so that text cut or copied and pasted back (or dragged) within the
// program keeps the characters the stand-ins stand for.
void AddStandInMarks(const QTextCursor& selection, QMimeData& data);

// Inserts the plain text of `data` at `cursor` with the stand-ins marked that were marked where
// it was copied; false, inserting nothing, when it carries no marks that fit its text.
bool InsertWithStandInMarks(QTextCursor& cursor, const QMimeData& data);

}  // namespace quillory::windows
