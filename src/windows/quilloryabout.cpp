// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/quilloryabout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace quillory::windows {

// Builds the whole About dialog in its constructor: four labels, one above the other, over a Close
// button. Nothing is read or changed later, so the version and the home address are those fixed
// when the program was built. The labels have the dialog as parent, which deletes them.
QuilloryAbout::QuilloryAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("QuilloryAbout"));
  setWindowTitle(tr("About Quillory"));

  auto* name = new QLabel(tr("Quillory %1").arg(QStringLiteral(QUILLORY_VERSION)), this);
  name->setObjectName(QStringLiteral("lblVersion"));
  QFont bigger = name->font();
  bigger.setPointSizeF(bigger.pointSizeF() * 1.4);
  bigger.setBold(true);
  name->setFont(bigger);

  auto* what =
      new QLabel(tr("Lays out a plain text file as a folded booklet and prints it."), this);
  what->setObjectName(QStringLiteral("lblWhat"));
  what->setWordWrap(true);

  auto* licence = new QLabel(
      tr("Quillory is free software: you may share and change it under the GNU General Public "
         "License, version 3 or any later version (GPL-3.0-or-later). It comes with no warranty."),
      this);
  licence->setObjectName(QStringLiteral("lblLicence"));
  licence->setWordWrap(true);

  // The inner text holds %1 twice and one arg() fills both, so the address shown is the address
  // opened.
  const QString home = Home();
  auto* source = new QLabel(tr("Its home, with its sources and releases: %1")
                                .arg(QStringLiteral("<a href=\"%1\">%1</a>").arg(home)),
                            this);
  source->setObjectName(QStringLiteral("lblHome"));
  source->setTextFormat(Qt::RichText);
  source->setOpenExternalLinks(true);
  source->setTextInteractionFlags(Qt::TextBrowserInteraction);
  source->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->setObjectName(QStringLiteral("buttons"));
  // Close has the reject role, so a click on it arrives as rejected; accepted would not fire.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  for (QLabel* label : {name, what, licence, source}) layout->addWidget(label);
  layout->addStretch();
  layout->addWidget(buttons);
  // The larger of each measure wins: a hint of 380 by 300 opens at 440 by 300, and the 0 leaves
  // the height to the hint.
  resize(sizeHint().expandedTo(QSize(440, 0)));
}

QString QuilloryAbout::Home() { return QStringLiteral(QUILLORY_HOMEPAGE); }

}  // namespace quillory::windows
