#include "platform/savefile.h"

#include <QSaveFile>

namespace quillory::platform {

bool SaveTextFile(const QString& path, const QByteArray& text, FileError* error) {
  QSaveFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
                       file.write("\r\n", 2) == 2 && file.commit();
  if (!written && error) *error = FileError{path.toStdString(), file.errorString().toStdString()};
  return written;
}

}  // namespace quillory::platform
