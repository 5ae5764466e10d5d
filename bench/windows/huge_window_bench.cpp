// SPDX-License-Identifier: GPL-3.0-or-later
// Books far past anything a user types, in the main window on Qt's offscreen platform: a 1 GB
// book loaded through Load Text File (its time and the peak memory against the file's size, and
// beside it the core's own load of the same file), loaded again over itself, page field clicks and
// Print This Page on its last pages, a 1 GiB book of empty lines (half a billion rows) against the
// core's load of it and the memory held once a small book is loaded after it, and a 100 MB binary
// book of one single line loaded, painted and printed; Print Booklet of a 100 MB book of text up to
// its question about the cut rows.
//
// The books are written by the benchmark itself into a temporary folder, which is removed at the
// end and when the run is interrupted. Too slow and too large for the test suite.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "booklet/book.h"
#include "booklet/linereader.h"
#include "common/benchwindow.h"
#include "common/bookwriters.h"
#include "common/processmemory.h"
#include "qt/chosenprinter.h"
#include "qt/qtprinter.h"
#include "windows/quillorysetup.h"

namespace {

namespace fs = std::filesystem;
using quillory::windows::QuillorySetup;

constexpr std::size_t kMB = 1 << 20;
constexpr std::size_t kHugeBook = 1024 * kMB;
constexpr std::size_t kSingleLine = 100 * kMB;
constexpr std::size_t kEmptyLines = 1024 * kMB;
constexpr std::size_t kTextBook = 100 * kMB;

char g_folder[4096];  // removed on an interrupt; rmdir and unlink are safe in a signal handler
char g_files[6][4096];

void RemoveAll() {
  for (const char* file : g_files) {
    if (file[0] != '\0') ::unlink(file);
  }
  if (g_folder[0] != '\0') ::rmdir(g_folder);
}

void OnInterrupt(int signal_number) {
  RemoveAll();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void WriteTextBook(const std::string& path, std::size_t size) {
  quillory::bench::WriteTextBook(path, size, 17);
}
void WriteSingleLineBook(const std::string& path, std::size_t size) {
  quillory::bench::WriteSingleLineBook(path, size, 19);
}
// CR LF and nothing else: a row for every two bytes.
void WriteEmptyLinesBook(const std::string& path, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  std::string chunk(4 << 20, '\n');
  for (std::size_t i = 0; i < chunk.size(); i += 2) chunk[i] = '\r';
  for (std::size_t written = 0; written < size; written += chunk.size()) {
    out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), size - written)));
  }
  if (!out.flush()) std::abort();
}
void WriteSmallBook(const std::string& path, std::size_t size) {
  quillory::bench::WriteTextBook(path, size, 23);
}

class Folder {
 public:
  static Folder& Get() {
    static Folder folder;
    return folder;
  }
  ~Folder() { RemoveAll(); }

  const std::string& HugeBook() {
    return Make(huge_, "huge book.txt", 0, kHugeBook, WriteTextBook);
  }
  const std::string& SingleLine() {
    return Make(single_, "single line.bin", 1, kSingleLine, WriteSingleLineBook);
  }
  const std::string& EmptyLines() {
    return Make(empty_lines_, "empty lines.txt", 3, kEmptyLines, WriteEmptyLinesBook);
  }
  const std::string& SmallBook() {
    return Make(small_, "small book.txt", 4, 64 * 1024, WriteSmallBook);
  }
  const std::string& TextBook() {
    return Make(text_, "text book.txt", 5, kTextBook, WriteTextBook);
  }
  std::string Pdf() {
    const std::string path = (folder_ / "sheet.pdf").string();
    std::snprintf(g_files[2], sizeof g_files[2], "%s", path.c_str());
    return path;
  }

 private:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "quillory-huge-window-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::snprintf(g_folder, sizeof g_folder, "%s", pattern.c_str());
    ::signal(SIGINT, OnInterrupt);
    ::signal(SIGTERM, OnInterrupt);
  }
  const std::string& Make(std::string& path, const char* name, int slot, std::size_t size,
                          void (*write)(const std::string&, std::size_t)) {
    if (path.empty()) {
      path = (folder_ / name).string();
      std::snprintf(g_files[slot], sizeof g_files[slot], "%s", path.c_str());
      write(path, size);
    }
    return path;
  }

  fs::path folder_;
  std::string huge_, single_, empty_lines_, small_, text_;
};

// A shown main window that prints into a PDF file in the folder, as the program's window does:
// through the printer that writes a file on cairo.
struct PdfPrinter {
  PdfPrinter() { qt_printer.SetPdfOutput(QString::fromStdString(Folder::Get().Pdf())); }
  quillory::qt::QtPrinter qt_printer;
  quillory::qt::ChosenPrinter printer{qt_printer};
};
struct Window : PdfPrinter, quillory::bench::BenchWindow {
  explicit Window(const std::string& book) : BenchWindow(printer, book) {}
  std::int64_t Pages() const { return quillory::booklet::PageTotal(window->book()); }
  // Print This Page, answering Print Anyway where rows would be cut: the benchmark times the print.
  void Print() {
    messages.answers.assign({0});
    Trigger("mnuPrintPages");
    messages.answers.clear();
  }
};

// The window holding the 1 GB book, loaded once for the benchmarks that only use it; closed before
// the application ends.
std::unique_ptr<Window> g_huge_window;

Window& LoadedHuge() {
  std::unique_ptr<Window>& window = g_huge_window;
  if (!window) {
    window = std::make_unique<Window>(Folder::Get().HugeBook());
    window->Load();
    if (!window->window->book().row_count) std::abort();
  }
  return *window;
}

// Load Text File of the book at `path` in a fresh window: the time, and the peak memory the load
// added against the file's size.
void WindowLoad(benchmark::State& state, const std::string& book, std::size_t size) {
  double peak = 0;
  std::int64_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<Window>(book);
    quillory::bench::ResetPeak();
    const std::int64_t before = quillory::bench::StatusBytes("VmRSS");
    state.ResumeTiming();
    window->Load();
    state.PauseTiming();
    peak = std::max(peak, static_cast<double>(quillory::bench::StatusBytes("VmHWM") - before));
    if (!window->window->book().row_count || window->Failures() != 0) {
      state.SkipWithError("the book was not loaded");
      break;
    }
    rows = *window->window->book().row_count;
    window.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_MB"] = peak / kMB;
  state.counters["peak_per_file_byte"] = peak / static_cast<double>(size);
}

// The core's own load of the same book, in the same process, for the window's figures to stand
// beside.
void CoreLoad(benchmark::State& state, const std::string& path, std::size_t size) {
  const quillory::booklet::DiskTextFiles files;
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto book = std::make_unique<quillory::booklet::Book>();
    quillory::bench::ResetPeak();
    const std::int64_t before = quillory::bench::StatusBytes("VmRSS");
    state.ResumeTiming();
    const auto status = quillory::booklet::LoadFile(*book, path, files);
    state.PauseTiming();
    peak = std::max(peak, static_cast<double>(quillory::bench::StatusBytes("VmHWM") - before));
    if (status != quillory::booklet::LoadStatus::kLoaded) {
      state.SkipWithError("the book was not loaded");
      break;
    }
    book.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.counters["peak_MB"] = peak / kMB;
  state.counters["peak_per_file_byte"] = peak / static_cast<double>(size);
}

void BM_CoreLoadHugeBook(benchmark::State& state) {
  CoreLoad(state, Folder::Get().HugeBook(), kHugeBook);
}
BENCHMARK(BM_CoreLoadHugeBook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_WindowLoadHugeBook(benchmark::State& state) {
  WindowLoad(state, Folder::Get().HugeBook(), kHugeBook);
}
BENCHMARK(BM_WindowLoadHugeBook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Load Text File of the 1 GB book over itself: the old book is freed as the new one comes in.
void BM_WindowReloadHugeBook(benchmark::State& state) {
  Window& window = LoadedHuge();
  for (auto _ : state) window.Load();
  if (window.Failures() != 0) state.SkipWithError("the book was not loaded");
}
BENCHMARK(BM_WindowReloadHugeBook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_CoreLoadEmptyLines(benchmark::State& state) {
  CoreLoad(state, Folder::Get().EmptyLines(), kEmptyLines);
}
BENCHMARK(BM_CoreLoadEmptyLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_WindowLoadEmptyLines(benchmark::State& state) {
  WindowLoad(state, Folder::Get().EmptyLines(), kEmptyLines);
}
BENCHMARK(BM_WindowLoadEmptyLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The book of empty lines, then a small book: the memory the window still holds against what it
// held before the large one, with its last row shown on the way (Ctrl+End in the rows' list).
void BM_WindowMemoryAfterSmallBook(benchmark::State& state) {
  double loaded = 0, held = 0;
  for (auto _ : state) {
    Window window(Folder::Get().EmptyLines());
    const std::int64_t before = quillory::bench::StatusBytes("VmRSS");
    window.Load();
    QWidget* rows = window.window->findChild<QWidget*>(QStringLiteral("LstText"));
    QTest::keyClick(rows, Qt::Key_End, Qt::ControlModifier);
    window.window->grab();
    loaded = static_cast<double>(quillory::bench::StatusBytes("VmRSS") - before);
    window.book = Folder::Get().SmallBook();
    window.Load();
    // A second load waits for the first one's old book to be freed.
    window.Load();
    held = static_cast<double>(quillory::bench::StatusBytes("VmRSS") - before);
    if (window.Failures() != 0) state.SkipWithError("a book was not loaded");
  }
  state.counters["loaded_MB"] = loaded / kMB;
  state.counters["held_after_small_MB"] = held / kMB;
}
BENCHMARK(BM_WindowMemoryAfterSmallBook)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Clicks in the page field near the end of the 1 GB book: each steps by two, shows the spread and
// repaints the lists, wrapping past the last page to 1 and starting over near the end.
void BM_HugeWindowStepLastPages(benchmark::State& state) {
  Window& window = LoadedHuge();
  QLineEdit* field = window.PageField();
  const QString near_end = QString::number(window.Pages() - 7);
  field->setText(near_end);
  for (auto _ : state) {
    QTest::mouseClick(field, Qt::LeftButton);
    QCoreApplication::processEvents();
    if (field->text() == QStringLiteral("1")) field->setText(near_end);
  }
  state.counters["pages"] = static_cast<double>(window.Pages());
}
BENCHMARK(BM_HugeWindowStepLastPages)->Unit(benchmark::kMicrosecond);

// Print This Page for the sheet side of the 1 GB book's last page (page T beside page 1), into a
// PDF file.
void BM_HugeWindowPrintLastSheetSide(benchmark::State& state) {
  Window& window = LoadedHuge();
  window.PageField()->setText(QString::number(window.Pages()));
  for (auto _ : state) window.Print();
  if (window.Failures() != 0) state.SkipWithError("printing failed");
  state.counters["pdf_kB"] = QFileInfo(QString::fromStdString(Folder::Get().Pdf())).size() / 1024.0;
}
BENCHMARK(BM_HugeWindowPrintLastSheetSide)->Unit(benchmark::kMillisecond);

// A binary book of one 100 MB line: Load Text File with the lists painted, then Print This Page of
// the sheet side that holds the line.
void BM_WindowSingleLineBook(benchmark::State& state) {
  const std::string& book = Folder::Get().SingleLine();
  double load_ms = 0, print_ms = 0;
  for (auto _ : state) {
    Window window(book);
    const auto start = std::chrono::steady_clock::now();
    window.Load();
    window.window->grab();
    const auto loaded = std::chrono::steady_clock::now();
    window.Print();
    const auto printed = std::chrono::steady_clock::now();
    load_ms = std::chrono::duration<double, std::milli>(loaded - start).count();
    print_ms = std::chrono::duration<double, std::milli>(printed - loaded).count();
    if (window.Failures() != 0) state.SkipWithError("the book was not shown or printed");
  }
  state.counters["load_and_paint_ms"] = load_ms;
  state.counters["print_ms"] = print_ms;
}
BENCHMARK(BM_WindowSingleLineBook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Print Booklet of a 100 MB book of text: the wait from the click to its first question (the
// sections), and from the answer to how the paper goes to the question about the cut rows, which
// comes once every row is measured; meanwhile the longest the window's thread went without
// delivering a timer that is due every 10 ms. The cut rows are answered with Cancel, so nothing
// prints.
void BM_WindowPrintBookletFirstQuestion(benchmark::State& state) {
  Window window(Folder::Get().TextBook());
  window.Load();
  using Clock = std::chrono::steady_clock;
  double first_ms = 0, count_ms = 0, stall_ms = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    std::vector<Clock::time_point> asked;
    Clock::time_point last_tick;
    double longest = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const Clock::time_point now = Clock::now();
      longest =
          std::max(longest, std::chrono::duration<double, std::milli>(now - last_tick).count());
      last_tick = now;
    });
    window.messages.on_show = [&](const auto&) {
      asked.push_back(Clock::now());
      // The paper question ends as this returns; the count comes next.
      if (asked.size() == 2) {
        last_tick = Clock::now();
        tick.start();
      }
      // A timer that never came in time counts up to the question too.
      if (asked.size() == 3) {
        tick.stop();
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(asked[2] - last_tick).count());
      }
    };
    // In sections; both sides; Cancel at the cut rows.
    window.messages.answers.assign({0, 0, 1});
    window.Trigger("mnuPrintBooklet");
    window.messages.on_show = nullptr;
    window.messages.answers.clear();
    if (asked.size() != 3) {
      state.SkipWithError("Print Booklet did not ask about cut rows");
      break;
    }
    first_ms = std::chrono::duration<double, std::milli>(asked[0] - start).count();
    count_ms = std::chrono::duration<double, std::milli>(asked[2] - asked[1]).count();
    stall_ms = longest;
  }
  state.counters["first_question_ms"] = first_ms;
  state.counters["cut_rows_question_ms"] = count_ms;
  state.counters["longest_stall_ms"] = stall_ms;
}
BENCHMARK(BM_WindowPrintBookletFirstQuestion)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_huge_window.reset();
  RemoveAll();
  return 0;
}
