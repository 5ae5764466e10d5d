// Quillory: lays out a text file as a folded booklet and prints it, a sheet side or the whole
// booklet.
#include <QApplication>
#include <QDir>

#include "platform/clock.h"
#include "platform/linereader.h"
#include "platform/qtcommondialog.h"
#include "platform/qtmessagebox.h"
#include "platform/qtprintdialogs.h"
#include "platform/qtprinter.h"
#include "windows/quillorysetup.h"
#include "windows/services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillory"));

  const quillory::platform::DiskTextFiles files;
  quillory::platform::QtMessageBoxes messages;
  quillory::platform::QtPrinter printer;
  quillory::platform::QtCommonDialog dialog(printer, messages);
  const quillory::platform::SystemClock clock;
  // The data folder lies beside bin/, in the build tree as in an installation.
  const QString data_dir =
      QDir::cleanPath(QApplication::applicationDirPath() + QStringLiteral("/../share/quillory"));
  quillory::platform::QtPrintDialogs print_dialogs(printer);
  const quillory::windows::Services services{files, messages, dialog,        printer,
                                             clock, data_dir, &print_dialogs};

  quillory::windows::QuillorySetup window(services);
  window.show();
  return QApplication::exec();
}
