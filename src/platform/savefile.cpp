#include "platform/savefile.h"

#include <sys/xattr.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace quillory::platform {
namespace {

// QSaveFile writes into a temporary file beside the target and renames it over the target when
// committing. A process killed before the rename leaves that file behind, named after the target
// and six random characters. The mark tells such a file from a user's file of the same shape
// ("book.txt.backup"), so that the next save may remove it. File systems without attributes get
// no mark and keep their leftovers.
constexpr char kUnsavedMark[] = "user.quillory.unsaved";

void RemoveLeftovers(const QString& target) {
  const QFileInfo info(target);
  const QString prefix = info.fileName() + QLatin1Char('.');
  const QDir folder = info.absoluteDir();
  for (const QString& name :
       folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix)) continue;
    const QString path = folder.filePath(name);
    if (::lgetxattr(QFile::encodeName(path).constData(), kUnsavedMark, nullptr, 0) >= 0) {
      QFile::remove(path);
    }
  }
}

}  // namespace

bool SaveTextFile(const QString& path, const QByteArray& text, LineEnd end, FileError* error) {
  const QByteArray terminator =
      end == LineEnd::kLf ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
  QSaveFile file(path);
  const bool opened = file.open(QIODevice::WriteOnly);
  if (opened) ::fsetxattr(file.handle(), kUnsavedMark, "", 0, 0);
  const bool written = opened && file.write(text) == text.size() &&
                       file.write(terminator) == terminator.size() && file.commit();
  if (!written) {
    if (error) *error = FileError{path.toStdString(), file.errorString().toStdString()};
    return false;
  }
  // The saved file was that temporary file: it is no leftover.
  const QString saved = QFileInfo(path).canonicalFilePath();
  ::removexattr(QFile::encodeName(saved).constData(), kUnsavedMark);
  RemoveLeftovers(saved);
  return true;
}

}  // namespace quillory::platform
