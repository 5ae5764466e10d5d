// SPDX-License-Identifier: GPL-3.0-or-later
// Print Booklet of a book into a PDF file from the main window, offscreen, both sides in one file:
// `window_pdf_bench cairo|qt BOOK OUT.pdf`. `cairo` prints on the program's printer, which writes
// the file on cairo; `qt` on Qt's printer alone, as the window printed before. Prints the
// milliseconds from the click to the done message and the file's size; time the processes side by
// side (hyperfine) and read their peak memory (GNU time) for the whole picture.
#include <QApplication>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "common/benchwindow.h"
#include "qt/chosenprinter.h"
#include "qt/qtprinter.h"

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[1]) != "cairo" && std::string(argv[1]) != "qt")) {
    std::fprintf(stderr, "usage: %s cairo|qt BOOK OUT.pdf\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  quillory::qt::QtPrinter qt_printer;
  qt_printer.SetPdfOutput(QString::fromLocal8Bit(argv[3]));
  quillory::qt::ChosenPrinter chosen(qt_printer);
  quillory::booklet::Printer& printer = std::string(argv[1]) == "cairo"
                                            ? static_cast<quillory::booklet::Printer&>(chosen)
                                            : qt_printer;
  quillory::bench::BenchWindow window(printer, argv[2]);
  window.Load();
  // Each question as it comes: leave out the empty pages at the end, One Booklet, Both Sides by the
  // Printer (a file's second answer), Print Anyway at the cut rows.
  window.messages.on_show = [&](const quillory::support::Message& message) {
    const auto asks = [&](const char* words) {
      return message.text.contains(QLatin1String(words));
    };
    const int answer = asks("Print it in sections?")   ? 2
                       : asks("How does the paper go") ? 1
                       : asks("pages are empty")       ? 0
                       : asks("longer than the page")  ? 0
                                                       : -1;
    window.messages.answers.clear();
    if (answer >= 0) window.messages.answers.push_back(answer);
  };
  const auto start = std::chrono::steady_clock::now();
  window.Trigger("mnuPrintBooklet");
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const bool done = !window.messages.shown.empty() &&
                    window.messages.shown.back().text.startsWith(QStringLiteral("Done"));
  if (!done || window.Failures() != 0) {
    for (const auto& message : window.messages.shown) {
      std::fprintf(stderr, "%s\n", qPrintable(message.text));
    }
    return 1;
  }
  std::printf("print_ms=%.0f pdf_kB=%.0f\n", ms,
              QFileInfo(QString::fromLocal8Bit(argv[3])).size() / 1024.0);
  return 0;
}
