// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the program's start: a bare Qt Widgets window with a menu bar of six commands,
// as large as the main window, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare"));
  for (const char* caption : {"&Load Text File", "&Printer Setup", "Print &This Page",
                              "Print &Booklet", "&Edit Pages", "&Help"}) {
    window.menuBar()->addAction(QString::fromLatin1(caption));
  }
  window.setCentralWidget(new QWidget);
  window.setFixedSize(996, 640);
  window.show();
  return QApplication::exec();
}
