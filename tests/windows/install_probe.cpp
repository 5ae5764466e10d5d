// Run from the bin folder of an installation, finds the data folder as the program does and opens
// the help window on it. Prints the help window's first row and the number of rows; fails when the
// help file or the example book cannot be found there.
#include <QApplication>
#include <QDir>
#include <QListView>
#include <cstdio>

#include "editorstubs.h"
#include "windows/quilloryhelp.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  using namespace quillory;
  const platform::DiskTextFiles files;
  windows::testing::RecordedMessages messages;
  windows::standins::ScriptedDialog dialog;
  windows::standins::RecordingPrinter printer;
  const windows::standins::StoppedClock clock;
  // The same folder the program's main() takes: share/quillory beside its bin folder.
  const QString data_dir =
      QDir::cleanPath(QApplication::applicationDirPath() + QStringLiteral("/../share/quillory"));
  const windows::Services services{files, messages, dialog, printer, clock, data_dir};

  windows::QuilloryHelp help(services);
  help.Activate();
  for (const auto& message : messages.shown) {
    std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
  }
  const QAbstractItemModel* rows = help.findChild<QListView*>("lstHelp")->model();
  const int count = rows->rowCount();
  std::printf("data folder: %s\nhelp rows: %d\nfirst row: %s\n", qPrintable(data_dir), count,
              count > 0 ? qPrintable(rows->index(0, 0).data().toString()) : "");
  const bool example = QDir(data_dir).exists(QStringLiteral("Example.txt"));
  if (!example) std::fprintf(stderr, "no Example.txt in %s\n", qPrintable(data_dir));
  return messages.shown.empty() && count > 0 && example ? 0 : 1;
}
