// SPDX-License-Identifier: GPL-3.0-or-later
// The whole booklet of a generated book printed into one PDF file, against the standard pipeline
// of a text-to-PostScript converter and a booklet imposition tool on the same text:
//
//   enscript -q -c -B -L 36 -f Courier-Bold8 -o - BOOK | psbook -q | psnup -q -2 | ps2pdf - OUT
//
// (Debian's enscript, psutils and ghostscript), which cuts the long rows as the booklet does, so
// that both print the same rows on the same number of pages. The comparison is of whole processes,
// booklet-print --booklet --pdf against the pipeline; the in-process figures beside it show the
// booklet's own work. Aim: at least twice as fast as the pipeline on a 1 MB book, and a peak memory
// under twice the file's size for the booklet of a 100 MB book, measured in a process of its own.
// The books are written into a temporary folder, removed at the end.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/linereader.h"
#include "booklet/sections.h"
#include "common/bookwriters.h"
#include "common/processmemory.h"
#include "qt/printfailuremessage.h"
#include "qt/qtprinter.h"

namespace {

using namespace quillory;

constexpr std::size_t kMB = 1 << 20;
constexpr unsigned kSeed = 17;
// Lines of up to 90 characters make a 1 MB book of about 850 pages.
constexpr unsigned kLongestLine = 90;

const booklet::PrintSettings kSettings{booklet::kDefaultPrintFontName,
                                       booklet::kDefaultPrintFontSize};

QTemporaryDir& Folder() {
  static QTemporaryDir folder;
  return folder;
}

std::string PathIn(const char* name) { return Folder().filePath(name).toStdString(); }

// The 1 MB book with CR LF line ends, written once.
const std::string& SmallBook() {
  static const std::string path = [] {
    const std::string p = PathIn("book.txt");
    bench::WriteTextBook(p, kMB, kSeed, kLongestLine);
    return p;
  }();
  return path;
}

// The same text with LF line ends, as the pipeline reads it.
const std::string& SmallBookLf() {
  static const std::string path = [] {
    std::ifstream in(SmallBook(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    const std::string p = PathIn("book-lf.txt");
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }();
  return path;
}

// Loads the book and prints its booklet into the PDF file `out`: the work of one Print Booklet, in
// sections of `sheets` sheets when that is not 0 (or, for -1, in the sections Print Booklet
// offers). The number of sheet sides, or -1 when it failed.
std::int64_t PrintBookletToPdf(const std::string& book_path, const std::string& out,
                               std::int64_t sheets = 0) {
  booklet::Book book;
  if (booklet::LoadFile(book, book_path, booklet::DiskTextFiles{}) !=
      booklet::LoadStatus::kLoaded) {
    return -1;
  }
  qt::QtPrinter printer;
  printer.SetPdfOutput(QString::fromStdString(out));
  booklet::PrintFailure failure;
  booklet::BookletJob job;
  job.sheets_per_section = sheets >= 0 ? sheets
                                       : booklet::EvenSectionSheets(booklet::PageTotal(book) / 4,
                                                                    booklet::kFoldableSheets);
  if (booklet::PrintBooklet(printer, book, job, kSettings, nullptr, &failure) !=
      booklet::BookletStatus::kPrinted) {
    std::fprintf(stderr, "%s\n",
                 qt::PrintFailureMessage(failure, qt::PrintTask::kBooklet).toStdString().c_str());
    return -1;
  }
  return booklet::SheetSideCount(booklet::PageTotal(book));
}

double g_booklet_seconds = 0;
double g_process_seconds = 0;
double g_pipeline_seconds = 0;

// This program's folder, where booklet-print is built beside it.
std::string OwnFolder() {
  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) < 0) return {};
  std::string path(self);
  return path.substr(0, path.rfind('/') + 1);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_BookletOf1MBBookToPdf(benchmark::State& state) {
  const std::string& book = SmallBook();
  std::int64_t sides = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sides = PrintBookletToPdf(book, PathIn("booklet.pdf"));
    const double seconds = Seconds(start);
    if (sides < 0) {
      state.SkipWithError("printing failed");
      return;
    }
    if (g_booklet_seconds == 0 || seconds < g_booklet_seconds) g_booklet_seconds = seconds;
  }
  state.counters["sides"] = static_cast<double>(sides);
  state.counters["PDF_MB"] =
      static_cast<double>(QFileInfo(QString::fromStdString(PathIn("booklet.pdf"))).size()) / kMB;
}
BENCHMARK(BM_BookletOf1MBBookToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same booklet in the sections Print Booklet offers for it (209 sheets: 11 of 19), and in
// sections of one sheet. Aim: as fast as the one booklet, within noise.
void BM_BookletOf1MBBookInSectionsToPdf(benchmark::State& state) {
  const std::string& book = SmallBook();
  std::int64_t sides = 0;
  double best = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sides = PrintBookletToPdf(book, PathIn("sections.pdf"), state.range(0));
    const double seconds = Seconds(start);
    if (sides < 0) {
      state.SkipWithError("printing failed");
      return;
    }
    if (best == 0 || seconds < best) best = seconds;
  }
  state.counters["sides"] = static_cast<double>(sides);
  if (g_booklet_seconds > 0) state.counters["of_one_booklet"] = best / g_booklet_seconds;
}
BENCHMARK(BM_BookletOf1MBBookInSectionsToPdf)
    ->Arg(-1)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Runs `command` through the shell once per iteration; the best time in `best`.
void TimeCommand(benchmark::State& state, const std::string& command, double& best) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the command failed");
      return;
    }
    const double seconds = Seconds(start);
    if (best == 0 || seconds < best) best = seconds;
  }
}

// booklet-print's booklet of the 1 MB book into `pdf`, with `options` added; false, with the
// benchmark skipped, when the tool is not built.
bool TimeBookletPrint(benchmark::State& state, const std::string& options, const char* pdf,
                      double& best) {
  const std::string tool = OwnFolder() + "booklet-print";
  if (::access(tool.c_str(), X_OK) != 0) {
    state.SkipWithError("booklet-print is not built beside this program");
    return false;
  }
  TimeCommand(state,
              "CUPS_SERVER=/nonexistent/cups.sock '" + tool + "' '" + SmallBook() + "' --booklet " +
                  options + " --pdf '" + PathIn(pdf) + "' 2>/dev/null",
              best);
  return true;
}

// The booklet of the same book as a user's command: booklet-print, a process of its own.
void BM_BookletPrintProcessOn1MBBook(benchmark::State& state) {
  TimeBookletPrint(state, "", "process.pdf", g_process_seconds);
}
BENCHMARK(BM_BookletPrintProcessOn1MBBook)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with every choice of the sheet's layout on: the space at the fold, creep, backs turned
// and shifted, marks. Aim: within 1.1 times the default (of_default).
void BM_BookletPrintProcessWithEveryLayoutChoice(benchmark::State& state) {
  double best = 0;
  if (!TimeBookletPrint(state, "--gutter 8 --creep 0.1 --turn-backs --shift-backs 1.5,-1 --marks",
                        "layout.pdf", best)) {
    return;
  }
  if (g_process_seconds > 0) state.counters["of_default"] = best / g_process_seconds;
}
BENCHMARK(BM_BookletPrintProcessWithEveryLayoutChoice)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_StandardPipelineOn1MBBook(benchmark::State& state) {
  for (const char* tool : {"enscript", "psbook", "psnup", "ps2pdf"}) {
    if (std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) != 0) {
      state.SkipWithError("enscript, psutils and ghostscript are needed: scripts/setup --bench");
      return;
    }
  }
  TimeCommand(state,
              "enscript -q -c -B -L 36 -f Courier-Bold8 -o - '" + SmallBookLf() +
                  "' | psbook -q | psnup -q -2 | ps2pdf - '" + PathIn("pipeline.pdf") + "'",
              g_pipeline_seconds);
}
BENCHMARK(BM_StandardPipelineOn1MBBook)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peak memory of a process that loads a 100 MB book and prints its whole booklet into a PDF.
void BM_PeakMemoryOf100MBBooklet(benchmark::State& state) {
  const std::string book = PathIn("big.txt");
  bench::WriteTextBook(book, 100 * kMB, kSeed, kLongestLine);
  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) < 0) {
    state.SkipWithError("cannot find this program");
    return;
  }
  double peak_kb = -1;
  for (auto _ : state) {
    peak_kb = bench::ReportedPeakKb(std::string("'") + self + "' --peak '" + book + "' '" +
                                    PathIn("big.pdf") + "' " + std::to_string(state.range(0)));
  }
  std::remove(book.c_str());
  std::remove(PathIn("big.pdf").c_str());
  if (peak_kb < 0) {
    state.SkipWithError("the child failed");
    return;
  }
  state.counters["peak_MB"] = peak_kb / 1024;
  state.counters["peak_per_file_byte"] = peak_kb * 1024 / (100.0 * kMB);
}
// One booklet, and in sections of one sheet: the memory does not grow with the sections.
BENCHMARK(BM_PeakMemoryOf100MBBooklet)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
  QGuiApplication app(argc, argv);
  // The child of the memory benchmark: prints the booklet, then tells its own peak.
  if (argc == 5 && std::string(argv[1]) == "--peak") {
    if (PrintBookletToPdf(argv[2], argv[3], std::stoll(argv[4])) < 0) return 1;
    std::printf("%ld\n", bench::PeakResidentKb());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_process_seconds > 0 && g_pipeline_seconds > 0) {
    std::printf(
        "1 MB book, as processes: booklet-print %.3f s, pipeline %.3f s: %.2f times as fast "
        "(the booklet's own work in-process: %.3f s)\n",
        g_process_seconds, g_pipeline_seconds, g_pipeline_seconds / g_process_seconds,
        g_booklet_seconds);
  }
  return 0;
}
