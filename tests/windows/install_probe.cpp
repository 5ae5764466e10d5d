// SPDX-License-Identifier: GPL-3.0-or-later
// Run from the bin folder of an installation, finds the data folder as the program does and opens
// the help window on it. Prints the data folder, the help window's first row, the number of rows
// and where Edit Help would save; fails when the help file or the example book cannot be found.
#include <QApplication>
#include <QDir>
#include <QListView>
#include <cstdio>

#include "app/start.h"
#include "support/activewindow.h"
#include "support/standins.h"
#include "windows/helpfile.h"
#include "windows/quilloryhelp.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  using namespace quillory;
  const booklet::DiskTextFiles files;
  support::MessageLog messages;
  support::ScriptedDialog dialog;
  support::RecordingPrinter printer;
  const support::StoppedClock clock;
  const QString data_dir = app::DataDir();
  const windows::Services services{files, messages, dialog, printer, clock, data_dir};

  windows::QuilloryHelp help(services);
  help.Activate();
  for (const auto& message : messages.shown) {
    std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
  }
  const QAbstractItemModel* rows = help.findChild<QListView*>("lstHelp")->model();
  const int count = rows->rowCount();
  std::printf("data folder: %s\nhelp rows: %d\nfirst row: %s\nhelp saved to: %s\n",
              qPrintable(data_dir), count,
              count > 0 ? qPrintable(rows->index(0, 0).data().toString()) : "",
              windows::PrepareHelpSave(data_dir, nullptr).value_or(std::string()).c_str());
  const bool example = QDir(data_dir).exists(QStringLiteral("Example.txt"));
  if (!example) std::fprintf(stderr, "no Example.txt in %s\n", qPrintable(data_dir));
  return messages.shown.empty() && count > 0 && example ? 0 : 1;
}
