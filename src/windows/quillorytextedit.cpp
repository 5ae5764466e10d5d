#include "windows/quillorytextedit.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include "platform/activation.h"
#include "platform/clock.h"
#include "platform/linereader.h"
#include "platform/messagebox.h"
#include "platform/qttext.h"
#include "platform/savefile.h"
#include "platform/textlines.h"
#include "windows/fixedwindow.h"
#include "windows/helpfile.h"
#include "windows/twips.h"

namespace quillory::windows {
namespace {

QRect ToRect(const TwipsBox& box) { return TwipsRect(box.left, box.top, box.width, box.height); }

}  // namespace

QuilloryTextEdit::QuilloryTextEdit(const EditorRole& role, const Services& services,
                                   QWidget* parent)
    : QWidget(nullptr, kFixedWindowFlags),
      role_(role),
      files_(services.files),
      messages_(services.messages),
      clock_(services.clock),
      data_dir_(services.data_dir),
      lblCurrentFile_(new QLabel(this)),
      TextDisplay_(new QPlainTextEdit(this)),
      cmdSave_(new QPushButton(tr("Save"), this)) {
  SetOwner(this, parent);
  setObjectName(QString::fromLatin1(role.object_name));
  setWindowTitle(QString::fromLatin1(role.caption));
  setFixedSize(TwipsSize(role.width, role.height));

  lblCurrentFile_->setObjectName(QStringLiteral("lblCurrentFile"));
  lblCurrentFile_->hide();

  TextDisplay_->setObjectName(QStringLiteral("TextDisplay"));
  TextDisplay_->setGeometry(ToRect(role.text_display));
  QFont font(QString::fromLatin1(role.font_name));
  font.setPointSizeF(role.font_size);
  TextDisplay_->setFont(font);
  TextDisplay_->setLineWrapMode(QPlainTextEdit::NoWrap);
  TextDisplay_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TextDisplay_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  cmdSave_->setObjectName(QStringLiteral("cmdSave"));
  cmdSave_->setGeometry(ToRect(role.save_button));
  cmdSave_->setAutoDefault(false);
  connect(cmdSave_, &QPushButton::clicked, this, &QuilloryTextEdit::Save);
  // Save is the window's cancel button: Escape presses it (and does nothing while it is disabled).
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, cmdSave_, &QPushButton::click);

  platform::WatchActivation(this, [this] { Activate(); });
}

QString QuilloryTextEdit::CurrentFile() const { return lblCurrentFile_->text(); }

void QuilloryTextEdit::SetCurrentFile(const QString& path) { lblCurrentFile_->setText(path); }

void QuilloryTextEdit::Open() { OpenWindow(this); }

void QuilloryTextEdit::Activate() {
  if (role_.edits_help_file) SetCurrentFile(HelpFilePath(data_dir_));
  const QString path = CurrentFile();
  const QString word = QString::fromLatin1(role_.caption);
  platform::FileError error;
  auto reader = files_.OpenForReading(QFile::encodeName(path).toStdString(), &error);
  setWindowTitle(word + QStringLiteral("  ") + path);

  if (!reader) {
    if (QFileInfo::exists(path)) {
      ShowReadError(path, error);
      return;
    }
    // A file not there yet starts empty; Save creates it.
    text_ = EditorText();
    encoding_ = platform::Encoding::kUtf8;
    TextDisplay_->clear();
    SetSavable(true);
    return;
  }
  if (reader->SizeHint() > static_cast<std::size_t>(kEditorFileLimit)) {
    reader.reset();
    // The text shown is not this file's, so it must not be saved over it.
    SetSavable(false);
    messages_.Show(this, tr("The file is too large to open."), platform::MessageStyle::kOkOnly);
    return;
  }
  auto text = platform::ReadTextLines(*reader, &error);
  reader.reset();
  if (!text) {
    ShowReadError(path, error);
    return;
  }
  text_ = EditorText(text->lines);
  encoding_ = text->encoding;
  TextDisplay_->setPlainText(text_.ToEditor(text->lines));
  SetSavable(true);
}

void QuilloryTextEdit::Save() {
  if (!cmdSave_->isEnabled()) return;  // the text was not read from this file
  // An installed help text is never written: the help editor saves the user's own copy.
  if (role_.edits_help_file) SetCurrentFile(PrepareHelpSave(data_dir_));
  const QString path = CurrentFile();
  const auto bytes =
      platform::EncodeText(text_.FromEditor(TextDisplay_->document()->toRawText()), encoding_);
  if (!bytes) {
    messages_.Show(this,
                   tr("The text holds characters that the Windows-1252 file %1 cannot store, so "
                      "nothing was saved. Remove them and save again.")
                       .arg(path),
                   platform::MessageStyle::kExclamation);
    return;
  }
  platform::FileError error;
  if (!platform::SaveTextFile(path, *bytes, platform::LineEnd::kCrLf, &error)) {
    messages_.Show(this,
                   tr("Cannot save the file %1:\n%2\nThe file is as it was before.")
                       .arg(path, QString::fromStdString(error.reason)),
                   platform::MessageStyle::kExclamation);
    return;
  }
  setWindowTitle(QString::fromLatin1(role_.caption) + QStringLiteral(" ") + path +
                 QStringLiteral(" - Saved ") +
                 QString::fromStdString(platform::FormatTimeAmPm(clock_.Now())));
}

void QuilloryTextEdit::SetSavable(bool savable) {
  cmdSave_->setEnabled(savable);
  // Typing that could never be saved would be lost, so the text is only shown then.
  TextDisplay_->setReadOnly(!savable);
}

void QuilloryTextEdit::ShowReadError(const QString& path, const platform::FileError& error) {
  // Nothing was read, so there is nothing to show or to save.
  TextDisplay_->clear();
  SetSavable(false);
  messages_.Show(this,
                 tr("Cannot read the file %1:\n%2").arg(path, QString::fromStdString(error.reason)),
                 platform::MessageStyle::kExclamation);
}

}  // namespace quillory::windows
