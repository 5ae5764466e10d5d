// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on Qt's offscreen platform: loading a 100 MB book through Load Text File (the
// load, the spread and the list views) beside the core's load of the same book, the peak memory of
// that load, the refresh after a click in the page field, and the start of the program up to its
// shown main window; and, on an X server, from the program's start to its mapped window against a
// bare Qt Widgets window (run it under Xvfb: `xvfb-run -a window_bench
// --benchmark_filter=StartUpToMapped`).
//
// The book is written by booklet_bench, beside this program, so that both benchmarks time the
// same text. `window_bench --load-only BOOK` loads one book in a window and prints the process's
// peak memory in kB; `window_bench --start-only` shows the main window and ends.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "booklet/book.h"
#include "booklet/linereader.h"
#include "common/benchwindow.h"
#include "common/processmemory.h"
#include "common/xmap.h"
#include "support/recordingprinter.h"
#include "support/tempfolder.h"
#include "windows/quillorysetup.h"

namespace {

using quillory::bench::PeakResidentKb;
using quillory::windows::QuillorySetup;

constexpr std::size_t kBookBytes = 100 * 1000 * 1000;

std::filesystem::path Self() { return std::filesystem::read_symlink("/proc/self/exe"); }

class Book {
 public:
  static Book& Get() {
    static Book book;
    return book;
  }
  ~Book() { std::filesystem::remove_all(dir_); }
  const std::string& Path() const { return path_; }
  const std::string& EmptyPath() const { return empty_; }

 private:
  Book() {
    std::string pattern = std::filesystem::temp_directory_path() / "quillory-window-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    path_ = dir_ / "book.txt";
    empty_ = dir_ / "empty.txt";
    const std::string writer = (Self().parent_path() / "booklet_bench").string();
    const std::string command = "'" + writer + "' --write-only '" + path_ + "' " +
                                std::to_string(kBookBytes) + " && : > '" + empty_ + "'";
    if (std::system(command.c_str()) != 0) std::abort();
  }

  std::filesystem::path dir_;
  std::string path_;
  std::string empty_;
};

// A window whose prints go nowhere: these benchmarks print nothing.
struct UnusedPrinter {
  quillory::support::RecordingPrinter printer;
};
struct Window : UnusedPrinter, quillory::bench::BenchWindow {
  explicit Window(const std::string& book) : BenchWindow(printer, book) {}
};

void BM_CoreLoad(benchmark::State& state) {
  const quillory::booklet::DiskTextFiles files;
  for (auto _ : state) {
    quillory::booklet::Book book;
    if (quillory::booklet::LoadFile(book, Book::Get().Path(), files) !=
        quillory::booklet::LoadStatus::kLoaded) {
      state.SkipWithError("cannot load the book");
      break;
    }
    benchmark::DoNotOptimize(book);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBookBytes));
}
BENCHMARK(BM_CoreLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Load Text File in a fresh window each time: a second load in the same window would hold the old
// book until the new one is complete.
void BM_WindowLoad(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<Window>(Book::Get().Path());
    state.ResumeTiming();
    window->Load();
    state.PauseTiming();
    if (window->window->book().rows.size() == 0) state.SkipWithError("nothing loaded");
    window.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBookBytes));
}
BENCHMARK(BM_WindowLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The peak resident memory, in kB, of a process of its own that loads `book` in the window.
double LoadingPeakKb(const std::string& book) {
  const std::string command = "'" + Self().string() + "' --load-only '" + book + "'";
  return quillory::bench::ReportedPeakKb(command);
}

// Peak memory of a window that loads the book, less that of one loading an empty book, against
// the file's size.
void BM_WindowLoadPeakMemory(benchmark::State& state) {
  double peak = 0, base = 0;
  for (auto _ : state) {
    peak = LoadingPeakKb(Book::Get().Path()) * 1024;
    base = LoadingPeakKb(Book::Get().EmptyPath()) * 1024;
    if (peak < 0 || base < 0) {
      state.SkipWithError("the loading process failed");
      break;
    }
  }
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["baseline_MB"] = base / 1e6;
  state.counters["load_per_file"] = (peak - base) / static_cast<double>(kBookBytes);
}
BENCHMARK(BM_WindowLoadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// A click in the page field of the window holding the 100 MB book: the step, the spread and the
// repaint of the lists.
void BM_PageFieldClick(benchmark::State& state) {
  Window window(Book::Get().Path());
  window.Load();
  auto* field = window.window->findChild<QLineEdit*>(QStringLiteral("txtThisPage"));
  for (auto _ : state) {
    QTest::mouseClick(field, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  state.counters["page"] = field->text().toDouble();
}
BENCHMARK(BM_PageFieldClick)->Unit(benchmark::kMicrosecond);

// From starting the program to its main window shown, in a process of its own each time.
void BM_StartUp(benchmark::State& state) {
  const std::string command = "'" + Self().string() + "' --start-only";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the program did not start");
      break;
    }
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// From starting the program to the X server mapping its main window, on the X server of $DISPLAY
// (an Xvfb), against a bare Qt Widgets window with a menu bar, the two started in turn. The
// program runs with settings of its own, so the user's choices do not count. Counters: the
// medians of each, in milliseconds, and their ratio, which is to stay at most 1.1.
void BM_StartUpToMappedWindow(benchmark::State& state) {
  const std::filesystem::path bin = Self().parent_path();
  const quillory::support::TempFolder config;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  std::vector<double> program, bare;
  for (auto _ : state) {
    const double bare_ms = quillory::bench::MillisecondsToMap({(bin / "bare_window").string()});
    const double program_ms = quillory::bench::MillisecondsToMap({(bin / "quillory").string()});
    if (bare_ms < 0 || program_ms < 0) {
      state.SkipWithError("no X server in $DISPLAY, or no window came up");
      break;
    }
    bare.push_back(bare_ms);
    program.push_back(program_ms);
  }
  const auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["program_ms"] = median(program);
  state.counters["bare_ms"] = median(bare);
  state.counters["ratio"] = median(bare) > 0 ? median(program) / median(bare) : 0;
}
BENCHMARK(BM_StartUpToMappedWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "--load-only") {
    Window window(argv[2]);
    window.Load();
    std::printf("%ld\n", PeakResidentKb());
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--start-only") {
    Window window(std::string{});
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
