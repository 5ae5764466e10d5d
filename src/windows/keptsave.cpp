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
namespace {

// What the question says of the kept text: how it came to be kept, and what Restore does.
QString Question(const qt::KeptText& kept, const QString& shown) {
  const QString when = QLocale().toString(kept.begun.toLocalTime(), QLocale::ShortFormat);
  // Tested before same_file, since this kind keeps changes that were never saved, not what a save
  // wrote over.
  if (kept.kind == qt::KeptKind::kUnsaved) {
    // The two-argument arg() fills both places in one pass: a file name that itself holds "%2"
    // stays as it is, where chained calls would put the date into it.
    return QCoreApplication::translate(
               "KeptText",
               "When Quillory was ended on %2, the text of the file %1 had changes that were not "
               "saved. That text was kept.\n\nPut the kept text into the file (what the file holds "
               "now is kept first), or keep the file as it is now and delete the kept text?")
        .arg(shown, when);
  }
  // From here on the kept text is what the file held before a cut-off save. With another file in
  // its place, the question must not say that the file may hold part of that save.
  if (!kept.same_file) {
    return QCoreApplication::translate(
               "KeptText",
               "A save of the file %1 on %2 was cut off before it finished, and the text the file "
               "held before that save was kept. The file there now is not the one that save wrote "
               "over: it was replaced or written anew since.\n\nPut the kept text into the file "
               "(what the file holds now is kept first), or keep the file as it is now and delete "
               "the kept text?")
        .arg(shown, when);
  }
  return QCoreApplication::translate(
             "KeptText",
             "A save of the file %1 on %2 was cut off before it finished, so the file may hold "
             "only "
             "part of the text saved then.\n\nThe text the file held before that save was kept. "
             "Put "
             "that text back into the file, or keep the file as it is now and delete the kept "
             "text?")
      .arg(shown, when);
}

}  // namespace

// Asks at most one question, and none when no text is kept for `path`. Keep As It Is deletes the
// kept text; Restore puts it into the file, then tells of a failure or of where the replaced
// contents went; Decide Later changes neither.
void OfferKeptText(QWidget* parent, qt::MessageBoxes& messages, const std::string& path) {
  const std::optional<qt::KeptText> kept = qt::FindKeptText(path);
  if (!kept) return;
  const QString shown = BookState::Shown(path);
  // In the order of the buttons below, as Ask answers with a button's index: 1, the second button,
  // is kKeep. A button added or moved there must be moved here too.
  enum { kRestore, kKeep, kLater };
  const int answer = messages.Ask(parent, Question(*kept, shown),
                                  {QCoreApplication::translate("KeptText", "Restore"),
                                   QCoreApplication::translate("KeptText", "Keep As It Is"),
                                   QCoreApplication::translate("KeptText", "Decide Later")},
                                  kLater);
  // Deleting and restoring each need their own answer; with any other, both texts stay.
  if (answer == kKeep) {
    qt::DropKeptText(*kept);
  } else if (answer == kRestore) {
    platform::FileError error;
    std::string replaced;
    // Any status but kSaved is told as a failure, with the reason from `error`. After a success,
    // `replaced` holds the path of what the file held until now; when it is empty there is no such
    // copy to tell of, and the restore ends without a message.
    if (qt::RestoreKeptText(path, *kept, &error, &replaced) != qt::SaveStatus::kSaved) {
      messages.Show(parent,
                    QCoreApplication::translate(
                        "KeptText",
                        "Cannot put the kept text back into the file %1:\n%2\nThe kept text stays "
                        "in %3.")
                        .arg(shown, QString::fromStdString(error.reason),
                             QFile::decodeName(kept->copy.c_str())),
                    qt::MessageStyle::kExclamation);
    } else if (!replaced.empty()) {
      const int days = qt::kKeptDays;  // a plain name, which lupdate reads
      // `days` picks the plural form and fills %Ln, in the locale's digits, within translate();
      // arg() then fills in the two names.
      messages.Show(parent,
                    QCoreApplication::translate(
                        "KeptText",
                        "The kept text is back in the file %1. What the file held until now is "
                        "kept in %2 for %Ln days, should you need it.",
                        nullptr, days)
                        .arg(shown, QFile::decodeName(replaced.c_str())),
                    qt::MessageStyle::kOkOnly);
    }
  }
}

}  // namespace quillory::windows
