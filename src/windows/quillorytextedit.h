// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "booklet/encoding.h"
#include "booklet/spreadprinter.h"
#include "platform/fileerror.h"
#include "qt/savefile.h"
#include "windows/filestamp.h"
#include "windows/helpfile.h"
#include "windows/services.h"

class QCloseEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillory::windows {

// A rectangle in twips: left, top, width, height; where a control stands at the window's first
// size.
struct TwipsBox {
  int left, top, width, height;
};

// What tells the two editor windows apart.
struct EditorRole {
  const char* object_name;
  const char* caption;  // before the first read, and the word the other captions begin with
  int width, height;    // the window's inside at its first size, twips
  TwipsBox text_display;
  const char* text_name;  // what a screen reader calls the text area
  const char* font_name;
  double font_size;  // points
  TwipsBox save_button;
  bool edits_help_file;  // sets its own path to the help file; otherwise the opener sets the path
};

inline constexpr EditorRole kBookEditor{
    .object_name = "QuilloryTextEdit",
    .caption = QT_TRANSLATE_NOOP("quillory::windows::QuilloryTextEdit", "Quillory Text Edit"),
    .width = 7905,
    .height = 8295,
    .text_display = {120, 120, 7695, 7500},
    .text_name = QT_TRANSLATE_NOOP("quillory::windows::QuilloryTextEdit", "Book text"),
    .font_name = booklet::kDefaultPrintFontName,  // the book is edited in the font it prints in
    .font_size = booklet::kDefaultPrintFontSize,
    .save_button = {120, 7800, 1455, 375},
    .edits_help_file = false,
};
inline constexpr EditorRole kHelpEditor{
    .object_name = "QuilloryHelpEdit",
    .caption = QT_TRANSLATE_NOOP("quillory::windows::QuilloryTextEdit", "Help Edit"),
    .width = 10620,
    .height = 5160,
    .text_display = {240, 240, 10215, 4335},
    .text_name = QT_TRANSLATE_NOOP("quillory::windows::QuilloryTextEdit", "Help text"),
    .font_name = kHelpFontName,
    .font_size = kHelpFontSize,
    .save_button = {240, 4680, 1455, 375},
    .edits_help_file = true,
};

// The largest file the editor opens, in bytes.
inline constexpr qint64 kEditorFileLimit = 65000;

// A plain editor for one text file: reads the whole file each time the window becomes active and
// writes it back on Save. Changes that were not saved are never dropped without asking: neither by
// that read nor by closing the window (Escape closes it too), and the caption marks them.
class QuilloryTextEdit final : public QWidget {
  Q_OBJECT

 public:
  QuilloryTextEdit(const EditorRole& role, const Services& services, QWidget* parent = nullptr);

  // The path of the file edited (the hidden label `lblCurrentFile`). A new path is read at the
  // next activation; until then changes not saved yet still belong to the file they were read from.
  QString CurrentFile() const;
  // The path as the system's bytes, kept exactly, whatever the label can show of it.
  void SetCurrentFile(const std::string& path);
  void SetCurrentFile(const QString& path);

  // Shows the window, or brings it to the front, and makes it the active window.
  void Open();

  // Reads the file into the text; runs each time the window becomes the program's active window.
  // Over changes not saved yet it first asks whether to save them, discard them or keep editing
  // (and then reads nothing).
  void Activate();

  // Writes the text followed by a line end to the file it was read from: LF for a file whose lines
  // ended in LF alone, CR LF otherwise. A file that another program changed after it was read is
  // overwritten only when the user says so. Does nothing while Save is disabled. True when written.
  bool Save();

  // The text holds changes that were not saved and could be.
  bool HasUnsavedChanges() const;

  // Whether the window may close: without unsaved changes at once, otherwise once the user saved
  // or discarded them; false to keep editing.
  bool MayClose();

  // The program is ending with no time to ask (a signal): unsaved changes are kept in the state
  // folder, on the disk when this returns, and offered back when the file is next opened (as a
  // kept copy is, keptsave.h). False, said on standard error, when they could not be kept.
  bool KeepUnsavedText();
  // The same for every editor window there is.
  static void KeepEveryUnsavedText();

 signals:
  // The file at `path` now holds the text.
  void Saved(const std::string& path);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class Leaving { kReadAgain, kClose };
  // Asks what becomes of the unsaved changes before the text is left; true when it may be left
  // (the changes are saved or given up), false to keep editing.
  bool SettleUnsavedChanges(Leaving leaving);
  bool MayOverwrite(const QString& path);
  void Read();
  void LayOutControls();
  // Sets the caption, followed by the mark of unsaved changes while there are some.
  void ShowCaption(const QString& caption);

  // Reading and saving are allowed only with text that was read from the file (or with an empty
  // text for a file that does not exist yet).
  void SetSavable(bool savable);
  void ShowReadError(const QString& path, const platform::FileError& error);

  const EditorRole& role_;
  const booklet::TextFiles& files_;
  qt::MessageBoxes& messages_;
  const platform::Clock& clock_;
  const QString data_dir_;

  QLabel* lblCurrentFile_;
  QPlainTextEdit* TextDisplay_;
  QPushButton* cmdSave_;

  booklet::Encoding encoding_ = booklet::Encoding::kUtf8;
  qt::LineEnd line_end_ = qt::LineEnd::kCrLf;
  // The file the text was read from (and is saved to), and how it looked before it was read.
  std::string text_path_;
  std::string current_path_;  // what the label shows, as bytes: read at the next activation
  std::optional<FileStamp> stamp_;
  // Changes were kept at a close asked for from another window, and this window not left since.
  bool kept_at_close_ = false;
};

}  // namespace quillory::windows
