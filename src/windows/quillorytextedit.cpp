// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/quillorytextedit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTime>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "booklet/columns.h"
#include "booklet/linereader.h"
#include "platform/clock.h"
#include "qt/activation.h"
#include "qt/keptcopy.h"
#include "qt/messagebox.h"
#include "qt/qttext.h"
#include "qt/savefile.h"
#include "qt/textlines.h"
#include "windows/accessiblewindow.h"
#include "windows/bookstate.h"
#include "windows/editortext.h"
#include "windows/formcontrols.h"
#include "windows/helpfile.h"
#include "windows/keptsave.h"
#include "windows/ownwindow.h"
#include "windows/shortcuts.h"
#include "windows/textdisplay.h"
#include "windows/twips.h"
#include "windows/windowplace.h"

namespace quillory::windows {
namespace {

// The time of the saving caption as the user's locale writes it ("19:12" in German); in English
// the caption keeps its "hh:mm AM/PM".
QString SavedTime(platform::TimeOfDay time) {
  const QLocale locale;
  if (locale.language() == QLocale::English || locale.language() == QLocale::C) {
    return QString::fromStdString(platform::FormatTimeAmPm(time));
  }
  return locale.toString(QTime(time.hour, time.minute), QLocale::ShortFormat);
}

}  // namespace

QuilloryTextEdit::QuilloryTextEdit(const EditorRole& role, const Services& services,
                                   QWidget* parent)
    : QWidget(nullptr, Qt::Window),
      role_(role),
      files_(services.files),
      messages_(services.messages),
      clock_(services.clock),
      data_dir_(services.data_dir),
      lblCurrentFile_(new QLabel(this)),
      TextDisplay_(new TextDisplay(this)),
      cmdSave_(new QPushButton(tr("Save"), this)) {
  SetOwner(this, parent);
  setObjectName(QString::fromLatin1(role.object_name));
  ShowCaption(tr(role.caption));
  AnnounceAsWindow(this);

  lblCurrentFile_->setObjectName(QStringLiteral("lblCurrentFile"));
  lblCurrentFile_->hide();

  TextDisplay_->setObjectName(QStringLiteral("TextDisplay"));
  TextDisplay_->setAccessibleName(tr(role.text_name));
  QFont font(QString::fromLatin1(role.font_name));
  font.setPointSizeF(role.font_size);
  TextDisplay_->setFont(font);
  // A tab stands where it prints: at the next multiple of the columns of a tab stop.
  TextDisplay_->setTabStopDistance(static_cast<double>(booklet::kTabColumns) *
                                   QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));
  TextDisplay_->setLineWrapMode(QPlainTextEdit::NoWrap);
  TextDisplay_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TextDisplay_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  cmdSave_->setObjectName(QStringLiteral("cmdSave"));
  cmdSave_->setAutoDefault(false);
  connect(cmdSave_, &QPushButton::clicked, this, &QuilloryTextEdit::Save);
  // Escape means leave, never save: it closes the window, through the question about unsaved
  // changes when there are some.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  // The desktop's mark of unsaved changes in the caption.
  connect(TextDisplay_->document(), &QTextDocument::modificationChanged, this,
          [this] { setWindowModified(HasUnsavedChanges()); });
  for (const QKeySequence& key : CommandKeys(Qt::CTRL | Qt::Key_S, QKeySequence::Save)) {
    connect(new QShortcut(key, this), &QShortcut::activated, cmdSave_, &QPushButton::click);
  }
  for (const QKeySequence& key : CommandKeys(Qt::CTRL | Qt::Key_W, QKeySequence::Close)) {
    connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
  }

  LayOutControls();
  WindowPlace::Keep(this, services.settings, TwipsSize(role.width, role.height));

  qt::WatchActivation(this, [this] { Activate(); });
  // Once another of the program's windows has the focus, coming back is a return again.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
    if (focus && focus != windowHandle() && !QApplication::activeModalWidget()) {
      kept_at_close_ = false;
    }
  });
}

// At the first size the text area and Save stand where the role has them; the text area takes
// what the window grows by, and Save keeps at least its first size, growing with its caption.
void QuilloryTextEdit::LayOutControls() {
  const TwipsBox& text = role_.text_display;
  const TwipsBox& save = role_.save_button;
  LetGrow(TextDisplay_, TwipsSize(2400, 1200));
  cmdSave_->setMinimumSize(TwipsSize(save.width, save.height));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdSave_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(Twips(text.left), Twips(text.top),
                             Twips(role_.width - text.left - text.width),
                             Twips(role_.height - save.top - save.height));
  layout->setSpacing(Twips(save.top - text.top - text.height));
  layout->addWidget(TextDisplay_);
  layout->addLayout(buttons);
}

void QuilloryTextEdit::ShowCaption(const QString& caption) {
  setWindowTitle(TitleText(caption) + QStringLiteral("[*]"));
}

QString QuilloryTextEdit::CurrentFile() const { return lblCurrentFile_->text(); }

void QuilloryTextEdit::SetCurrentFile(const std::string& path) {
  current_path_ = path;
  lblCurrentFile_->setText(BookState::Shown(path));
  if (!HasUnsavedChanges()) text_path_ = path;
}

void QuilloryTextEdit::SetCurrentFile(const QString& path) {
  SetCurrentFile(QFile::encodeName(path).toStdString());
}

void QuilloryTextEdit::Open() { OpenWindow(this); }

bool QuilloryTextEdit::HasUnsavedChanges() const {
  return cmdSave_->isEnabled() && TextDisplay_->document()->isModified();
}

void QuilloryTextEdit::Activate() {
  if (role_.edits_help_file) SetCurrentFile(HelpFilePath(data_dir_));
  // The user has just chosen to keep editing this text; the window system brings it to the front.
  if (std::exchange(kept_at_close_, false)) return;
  if (HasUnsavedChanges() && !SettleUnsavedChanges(Leaving::kReadAgain)) {
    // The window goes on editing the file of its text, whatever path it was handed meanwhile.
    SetCurrentFile(std::string(text_path_));
    return;
  }
  Read();
}

void QuilloryTextEdit::Read() {
  text_path_ = current_path_;
  const QString path = BookState::Shown(text_path_);
  OfferKeptText(this, messages_, text_path_);
  // Taken before the read, so that a change made while reading counts as one made after it.
  stamp_ = StampOf(text_path_);
  const QString word = tr(role_.caption);
  platform::FileError error;
  auto reader = files_.OpenForReading(text_path_, &error);
  ShowCaption(word + QStringLiteral("  ") + path);

  if (!reader) {
    std::error_code missing;
    if (std::filesystem::exists(std::filesystem::path(text_path_), missing)) {
      ShowReadError(path, error);
      return;
    }
    // A file not there yet starts empty; Save creates it.
    encoding_ = booklet::Encoding::kUtf8;
    line_end_ = qt::LineEnd::kCrLf;
    TextDisplay_->clear();
    SetSavable(true);
    return;
  }
  if (reader->SizeHint() > static_cast<std::size_t>(kEditorFileLimit)) {
    reader.reset();
    // The text shown is not this file's, so it must not be saved over it.
    SetSavable(false);
    messages_.Show(this, tr("The file is too large to open."), qt::MessageStyle::kOkOnly);
    return;
  }
  auto text = qt::ReadTextLines(*reader, &error);
  reader.reset();
  if (!text) {
    ShowReadError(path, error);
    return;
  }
  encoding_ = text->encoding;
  line_end_ = text->lf_line_ends ? qt::LineEnd::kLf : qt::LineEnd::kCrLf;
  ShowLines(*TextDisplay_, text->lines);
  SetSavable(true);
}

bool QuilloryTextEdit::Save() {
  if (!cmdSave_->isEnabled()) return false;  // the text was not read from this file
  if (role_.edits_help_file) {
    // An installed help text is never written: the help editor saves the user's own copy.
    platform::FileError error;
    const std::optional<std::string> user_copy = PrepareHelpSave(data_dir_, &error);
    if (!user_copy) {
      messages_.Show(
          this,
          error.path.empty()
              ? tr("Cannot save the help text: there is no usable home folder (HOME is not set to "
                   "one) "
                   "to keep your own copy of it in, and the installed help text is never "
                   "written. Nothing was saved.")
              : tr("Cannot save the help text: the folder %1 for your own copy of it cannot be "
                   "made:\n%2\nNothing was saved.")
                    .arg(BookState::Shown(error.path), QString::fromStdString(error.reason)),
          qt::MessageStyle::kExclamation);
      return false;
    }
    SetCurrentFile(*user_copy);
    text_path_ = current_path_;
  }
  const QString path = BookState::Shown(text_path_);
  const auto bytes = qt::EncodeText(FileText(*TextDisplay_->document(), line_end_), encoding_);
  if (!bytes) {
    messages_.Show(this,
                   tr("The text holds characters that the Windows-1252 file %1 cannot store, so "
                      "nothing was saved. Remove them and save again.")
                       .arg(path),
                   qt::MessageStyle::kExclamation);
    return false;
  }
  if (!MayOverwrite(path)) return false;
  platform::FileError error;
  const qt::SaveStatus status = qt::SaveTextFile(text_path_, *bytes, line_end_, &error);
  if (status != qt::SaveStatus::kSaved) {
    // Only what is true of the file now: it may be gone with its folder, or written in part.
    QString outcome = tr("The file is as it was before.");
    if (status == qt::SaveStatus::kNoFile) {
      outcome = tr("No file was written there.");
    } else if (status == qt::SaveStatus::kDamaged) {
      outcome =
          tr("The file may now hold only part of the new text. Its old text is kept, and is "
             "offered back when the file is next opened.");
    }
    messages_.Show(this,
                   tr("Cannot save the file %1:\n%2\n%3")
                       .arg(path, QString::fromStdString(error.reason), outcome),
                   qt::MessageStyle::kExclamation);
    return false;
  }
  stamp_ = StampOf(text_path_);
  TextDisplay_->document()->setModified(false);
  ShowCaption(tr("%1 %2 - Saved %3").arg(tr(role_.caption), path, SavedTime(clock_.Now())));
  emit Saved(text_path_);
  return true;
}

bool QuilloryTextEdit::MayOverwrite(const QString& path) {
  const std::optional<FileStamp> now = StampOf(text_path_);
  // A file gone meanwhile holds nothing to lose; the save puts it back.
  if (!now || now == stamp_) return true;
  // Cancel comes first, so that Enter as well as Escape leaves the other program's text alone.
  enum { kCancel, kOverwrite };
  return messages_.Ask(this,
                       tr("The file %1 was changed by another program after it was read here.\n\n"
                          "Saving replaces those changes with the text of this window. Cancel the "
                          "save, or overwrite the file?")
                           .arg(path),
                       {tr("Cancel"), tr("Overwrite")}, kCancel, tr(role_.caption)) == kOverwrite;
}

bool QuilloryTextEdit::SettleUnsavedChanges(Leaving leaving) {
  const QString what = leaving == Leaving::kReadAgain
                           ? tr("This window reads the file again each time you come back to it. "
                                "Save the changes first, discard them, or keep editing without "
                                "reading the file again?")
                           : tr("Save them before the window closes, discard them, or keep "
                                "editing?");
  enum { kSave, kDiscard, kKeepEditing };
  // Save is the default, Enter's answer; the buttons stand where the desktop puts a save, a
  // discard and a cancel.
  const int answer = messages_.AskInRoles(this,
                                          tr("The text of %1 has changes that are not saved.\n\n%2")
                                              .arg(BookState::Shown(text_path_), what),
                                          {{tr("&Save"), qt::AnswerRole::kAccept},
                                           {tr("&Discard"), qt::AnswerRole::kDestructive},
                                           {tr("&Keep Editing"), qt::AnswerRole::kReject}},
                                          kSave, kKeepEditing, tr(role_.caption));
  switch (answer) {
    case kSave:
      return Save();  // a save that failed or was cancelled keeps the changes here
    case kDiscard:
      TextDisplay_->document()->setModified(false);
      return true;
    default:
      return false;
  }
}

bool QuilloryTextEdit::MayClose() {
  // Closed from another window, the window becomes active when the question is answered.
  const bool closed_from_elsewhere = QApplication::activeWindow() != this;
  if (HasUnsavedChanges() && !SettleUnsavedChanges(Leaving::kClose)) {
    kept_at_close_ = closed_from_elsewhere;
    return false;
  }
  return true;
}

bool QuilloryTextEdit::KeepUnsavedText() {
  if (!HasUnsavedChanges()) return true;
  const QString text = FileText(*TextDisplay_->document(), line_end_);
  // Text the file's Windows-1252 cannot store is kept as UTF-8 rather than lost.
  const QByteArray bytes =
      qt::EncodeText(text, encoding_).value_or(text.toUtf8()) +
      (line_end_ == qt::LineEnd::kLf ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n"));
  std::string copy;
  std::string reason;
  if (qt::KeepText(qt::KeptKind::kUnsaved, text_path_, bytes, &copy, &reason)) {
    return true;
  }
  std::fprintf(stderr, "quillory: the unsaved changes of %s could not be kept: %s\n",
               text_path_.c_str(), reason.c_str());
  return false;
}

void QuilloryTextEdit::KeepEveryUnsavedText() {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* editor = qobject_cast<QuilloryTextEdit*>(widget)) editor->KeepUnsavedText();
  }
}

void QuilloryTextEdit::closeEvent(QCloseEvent* event) {
  if (!MayClose()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void QuilloryTextEdit::SetSavable(bool savable) {
  cmdSave_->setEnabled(savable);
  // Typing that could never be saved would be lost, so the text is only shown then.
  TextDisplay_->setReadOnly(!savable);
  setWindowModified(HasUnsavedChanges());
}

void QuilloryTextEdit::ShowReadError(const QString& path, const platform::FileError& error) {
  // Nothing was read, so there is nothing to show or to save.
  TextDisplay_->clear();
  SetSavable(false);
  messages_.Show(this,
                 tr("Cannot read the file %1:\n%2").arg(path, QString::fromStdString(error.reason)),
                 qt::MessageStyle::kExclamation);
}

}  // namespace quillory::windows
