// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/quilloryhelp.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QStringListModel>
#include <QVBoxLayout>

#include "booklet/linereader.h"
#include "qt/activation.h"
#include "qt/messagebox.h"
#include "qt/textlines.h"
#include "windows/accessiblewindow.h"
#include "windows/bookstate.h"
#include "windows/formcontrols.h"
#include "windows/helpfile.h"
#include "windows/keptsave.h"
#include "windows/listtextaccessible.h"
#include "windows/ownwindow.h"
#include "windows/quilloryabout.h"
#include "windows/quillorytextedit.h"
#include "windows/shortcuts.h"
#include "windows/twips.h"
#include "windows/windowplace.h"

namespace quillory::windows {

// Shows the help text in a list and leads on to its editor and the About dialog. The constructor
// builds and connects the controls but leaves the list empty; the text comes in through Activate,
// run by the activation watch. Help saved in the editor therefore appears once this window is
// active again. The editor is made along with the window, the About dialog only when asked for.
QuilloryHelp::QuilloryHelp(const Services& services, QWidget* parent)
    : QWidget(nullptr, Qt::Window),
      files_(services.files),
      messages_(services.messages),
      data_dir_(services.data_dir),
      rows_(new QStringListModel(this)),
      lstHelp_(new QListView(this)),
      cmdEditHelp_(new QPushButton(tr("&Edit Help"), this)),
      cmdAbout_(new QPushButton(tr("&About Quillory"), this)),
      help_edit_(new QuilloryTextEdit(kHelpEditor, services, this)) {
  SetOwner(this, parent);
  setObjectName(QStringLiteral("QuilloryHelp"));
  setWindowTitle(tr("Quillory Help"));
  AnnounceAsWindow(this);

  lstHelp_->setObjectName(QStringLiteral("lstHelp"));
  // A screen reader reads the help on as a text, beside its lines one by one. Marked before
  // anything asks a screen reader's view of the list, which Qt then keeps.
  OfferAsText(lstHelp_);
  lstHelp_->setAccessibleName(tr("Help text"));
  QFont font(QString::fromLatin1(kHelpFontName));
  font.setPointSizeF(kHelpFontSize);
  lstHelp_->setFont(font);
  // A string list model's rows are editable by default; without this a double click would change a
  // row in the list but not the file.
  lstHelp_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstHelp_->setModel(rows_);

  cmdEditHelp_->setObjectName(QStringLiteral("cmdEditHelp"));
  connect(cmdEditHelp_, &QPushButton::clicked, help_edit_, &QuilloryTextEdit::Open);
  cmdAbout_->setObjectName(QStringLiteral("cmdAbout"));
  connect(cmdAbout_, &QPushButton::clicked, this, &QuilloryHelp::OpenAbout);

  // The list takes what the window grows by; the button keeps at least its first size, and
  // grows with its caption.
  LetGrow(lstHelp_, TwipsSize(3000, 1500));
  cmdEditHelp_->setMinimumSize(TwipsSize(975, 375));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdEditHelp_);
  buttons->addStretch();
  buttons->addWidget(cmdAbout_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(Twips(240), Twips(480), Twips(255), Twips(105));
  layout->setSpacing(Twips(135));
  layout->addWidget(lstHelp_);
  layout->addLayout(buttons);
  WindowPlace::Keep(this, services.settings, TwipsSize(9870, 5640));

  for (const QKeySequence& key : CommandKeys(Qt::CTRL | Qt::Key_W, QKeySequence::Close)) {
    connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
  }

  qt::WatchActivation(this, [this] { Activate(); });
}

// Reads nothing itself: the list fills when the window becomes active.
void QuilloryHelp::Open() { OpenWindow(this); }

void QuilloryHelp::OpenAbout() {
  // Closing the dialog only hides it, so the pointer stays good and later calls show the same one
  // again.
  if (!about_) about_ = new QuilloryAbout(this);
  about_->show();
  about_->raise();
  about_->activateWindow();
}

// Reads the file afresh each time and keeps nothing from the last reading.
void QuilloryHelp::Activate() {
  // Emptied first, so that a failed read leaves an empty list instead of the old text.
  rows_->setStringList({});
  const std::string path = HelpFilePath(data_dir_);
  OfferKeptText(this, messages_, path);
  platform::FileError error;
  std::optional<qt::TextLines> text;
  // Opening and reading report into the same error, and either failure leaves the text unset, so
  // one message below serves both.
  if (auto reader = files_.OpenForReading(path, &error)) {
    text = qt::ReadTextLines(*reader, &error);
  }
  if (!text) {
    messages_.Show(this,
                   tr("Cannot read the help file %1:\n%2")
                       .arg(BookState::Shown(path), QString::fromStdString(error.reason)),
                   qt::MessageStyle::kExclamation);
    return;
  }
  rows_->setStringList(text->lines);
}

}  // namespace quillory::windows
