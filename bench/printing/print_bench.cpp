// SPDX-License-Identifier: GPL-3.0-or-later
// Time to print one sheet side, both pages full of long rows, into a PDF file: the work of one
// Print This Page command after the spread is shown. Aim: well under 50 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "booklet/spread.h"
#include "booklet/spreadprinter.h"
#include "qt/printfailuremessage.h"
#include "qt/qtprinter.h"

namespace {

using namespace quillory;

void BM_PrintFullSpreadToPdf(benchmark::State& state) {
  booklet::Spread spread;
  spread.in_booklet = true;
  const int rows = static_cast<int>(spread.left.size());
  // Rows as long as the left column holds, each different so that no glyph run repeats exactly.
  std::vector<std::string> texts;
  for (int i = 0; i < 2 * rows; ++i) {
    std::string row = "Row " + std::to_string(i) + ": ";
    while (row.size() < 84) row += "the quick brown fox jumps over the lazy dog "[row.size() % 44];
    texts.push_back(row);
  }
  for (int r = 0; r < rows; ++r) {
    spread.left[r] = texts[r];
    spread.right[r] = texts[rows + r];
  }

  QTemporaryDir dir;
  qt::QtPrinter printer;
  printer.SetPdfOutput(dir.filePath("bench.pdf"));
  const booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};
  booklet::PrintFailure failure;
  for (auto _ : state) {
    if (!booklet::PrintSpread(printer, spread, booklet::Encoding::kUtf8, settings, nullptr,
                              &failure)) {
      const std::string message =
          qt::PrintFailureMessage(failure, qt::PrintTask::kPage).toStdString();
      state.SkipWithError(message.c_str());
      break;
    }
  }
}
BENCHMARK(BM_PrintFullSpreadToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // No spooler is needed, and none should be asked for printers.
  if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
