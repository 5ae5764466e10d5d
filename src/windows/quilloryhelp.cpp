// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/quilloryhelp.h"

#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QStringListModel>

#include "booklet/linereader.h"
#include "qt/activation.h"
#include "qt/messagebox.h"
#include "qt/textlines.h"
#include "windows/accessiblewindow.h"
#include "windows/bookstate.h"
#include "windows/fixedwindow.h"
#include "windows/helpfile.h"
#include "windows/keptsave.h"
#include "windows/quilloryabout.h"
#include "windows/quillorytextedit.h"
#include "windows/shortcuts.h"
#include "windows/twips.h"

namespace quillory::windows {

QuilloryHelp::QuilloryHelp(const Services& services, QWidget* parent)
    : QWidget(nullptr, kFixedWindowFlags),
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
  setFixedSize(TwipsSize(9870, 5640));
  AnnounceAsWindow(this);

  lstHelp_->setObjectName(QStringLiteral("lstHelp"));
  lstHelp_->setGeometry(TwipsRect(240, 480, 9375, 4545));
  lstHelp_->setAccessibleName(tr("Help text"));
  QFont font(QString::fromLatin1(kHelpFontName));
  font.setPointSizeF(kHelpFontSize);
  lstHelp_->setFont(font);
  lstHelp_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstHelp_->setModel(rows_);

  cmdEditHelp_->setObjectName(QStringLiteral("cmdEditHelp"));
  cmdEditHelp_->setGeometry(TwipsRect(240, 5160, 975, 375));
  connect(cmdEditHelp_, &QPushButton::clicked, help_edit_, &QuilloryTextEdit::Open);

  cmdAbout_->setObjectName(QStringLiteral("cmdAbout"));
  cmdAbout_->setGeometry(TwipsRect(9870 - 240 - 1500, 5160, 1500, 375));
  connect(cmdAbout_, &QPushButton::clicked, this, &QuilloryHelp::OpenAbout);

  for (const QKeySequence& key : CommandKeys(Qt::CTRL | Qt::Key_W, QKeySequence::Close)) {
    connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
  }

  platform::WatchActivation(this, [this] { Activate(); });
}

void QuilloryHelp::Open() { OpenWindow(this); }

void QuilloryHelp::OpenAbout() {
  if (!about_) about_ = new QuilloryAbout(this);
  about_->show();
  about_->raise();
  about_->activateWindow();
}

void QuilloryHelp::Activate() {
  rows_->setStringList({});
  const std::string path = HelpFilePath(data_dir_);
  OfferKeptText(this, messages_, path);
  platform::FileError error;
  std::optional<platform::TextLines> text;
  if (auto reader = files_.OpenForReading(path, &error)) {
    text = platform::ReadTextLines(*reader, &error);
  }
  if (!text) {
    messages_.Show(this,
                   tr("Cannot read the help file %1:\n%2")
                       .arg(BookState::Shown(path), QString::fromStdString(error.reason)),
                   platform::MessageStyle::kExclamation);
    return;
  }
  rows_->setStringList(text->lines);
}

}  // namespace quillory::windows
