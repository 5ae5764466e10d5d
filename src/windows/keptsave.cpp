// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/keptsave.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include "qt/keptcopy.h"
#include "qt/messagebox.h"
#include "qt/savefile.h"
#include "windows/bookstate.h"

namespace quillory::windows {

void OfferKeptText(QWidget* parent, platform::MessageBoxes& messages, const std::string& path) {
  const std::optional<platform::KeptText> kept = platform::FindKeptText(path);
  if (!kept) return;
  const QString shown = BookState::Shown(path);
  enum { kRestore, kKeep, kLater };
  const int answer = messages.Ask(
      parent,
      QCoreApplication::translate(
          "KeptText",
          "A save of the file %1 on %2 was cut off before it finished, so the file may hold only "
          "part of the text saved then.\n\nThe text the file held before that save was kept. Put "
          "that text back into the file, or keep the file as it is now and delete the kept text?")
          .arg(shown, QLocale().toString(kept->begun.toLocalTime(), QLocale::ShortFormat)),
      {QCoreApplication::translate("KeptText", "Restore"),
       QCoreApplication::translate("KeptText", "Keep As It Is"),
       QCoreApplication::translate("KeptText", "Decide Later")},
      kLater);
  if (answer == kKeep) {
    platform::DropKeptText(*kept);
  } else if (answer == kRestore) {
    platform::FileError error;
    if (platform::RestoreKeptText(path, *kept, &error) != platform::SaveStatus::kSaved) {
      messages.Show(parent,
                    QCoreApplication::translate(
                        "KeptText",
                        "Cannot put the kept text back into the file %1:\n%2\nThe kept text stays "
                        "in %3.")
                        .arg(shown, QString::fromStdString(error.reason),
                             QFile::decodeName(kept->copy.c_str())),
                    platform::MessageStyle::kExclamation);
    }
  }
}

}  // namespace quillory::windows
