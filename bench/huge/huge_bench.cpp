// SPDX-License-Identifier: GPL-3.0-or-later
// Books far past anything a user types: a 1 GB book (its load, the peak memory the load takes,
// spreads of its last pages and page stepping through them, one sheet side read without it) beside
// text books of 100 and 400 MB, and a 100 MB binary book that is one single line, NUL bytes and
// all.
//
// The books are written by the benchmark itself into a temporary folder, which is removed at the
// end, and also when the run is interrupted. Too slow and too large for the test suite.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "booklet/book.h"
#include "booklet/bytesource.h"
#include "booklet/linescan.h"
#include "booklet/pagestream.h"
#include "booklet/paging.h"
#include "booklet/printer.h"
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"
#include "common/bookwriters.h"
#include "common/processmemory.h"
#include "platform/memory.h"
#include "platform/readablefile.h"

namespace {

namespace fs = std::filesystem;
using quillory::bench::ResetPeak;
using quillory::bench::StatusBytes;
using quillory::booklet::Book;
using quillory::booklet::LoadStatus;

constexpr std::size_t kMB = 1 << 20;
constexpr std::size_t kHugeBook = 1024 * kMB;
constexpr std::size_t kSingleLine = 100 * kMB;
// Text books of these sizes in MB, beside the 1 GB one: where the huge-page advice stops paying.
constexpr std::int64_t kTextBooks[] = {100, 400};

// Paths to remove when the run is interrupted; unlink and rmdir are safe in a signal handler.
char g_files[4][4096];
char g_folder[4096];

void RemoveBooks() {
  for (const char* file : g_files) {
    if (file[0] != '\0') ::unlink(file);
  }
  if (g_folder[0] != '\0') ::rmdir(g_folder);
}

void OnInterrupt(int signal_number) {
  RemoveBooks();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void Remember(char (&slot)[4096], const std::string& path) {
  std::snprintf(slot, sizeof slot, "%s", path.c_str());
}

void WriteTextBook(const std::string& path, std::size_t size) {
  quillory::bench::WriteTextBook(path, size, 11);
}
void WriteSingleLineBook(const std::string& path, std::size_t size) {
  quillory::bench::WriteSingleLineBook(path, size, 13);
}

class Books {
 public:
  static Books& Get() {
    static Books books;
    return books;
  }
  Books(const Books&) = delete;
  Books& operator=(const Books&) = delete;
  ~Books() { RemoveBooks(); }

  // Written on first use, so that a filtered run writes only what it needs.
  const std::string& Huge() {
    if (huge_.empty()) {
      huge_ = (folder_ / "huge book.txt").string();
      Remember(g_files[0], huge_);
      WriteTextBook(huge_, kHugeBook);
    }
    return huge_;
  }
  const std::string& Text(std::size_t slot) {
    std::string& path = text_[slot];
    if (path.empty()) {
      path = (folder_ / ("text book " + std::to_string(slot) + ".txt")).string();
      Remember(g_files[2 + slot], path);
      WriteTextBook(path, static_cast<std::size_t>(kTextBooks[slot]) * kMB);
    }
    return path;
  }
  const std::string& SingleLine() {
    if (single_line_.empty()) {
      single_line_ = (folder_ / "single line.bin").string();
      Remember(g_files[1], single_line_);
      WriteSingleLineBook(single_line_, kSingleLine);
    }
    return single_line_;
  }

  // The 1 GB book, loaded once for the benchmarks that only read it.
  const Book& LoadedHuge() {
    if (!loaded_) {
      loaded_ = std::make_unique<Book>();
      if (quillory::booklet::LoadFile(*loaded_, Huge(), files_) != LoadStatus::kLoaded) {
        std::abort();
      }
    }
    return *loaded_;
  }

  const quillory::booklet::DiskTextFiles& files() const { return files_; }

 private:
  Books() {
    std::string pattern = (fs::temp_directory_path() / "quillory-huge-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    Remember(g_folder, pattern);
    ::signal(SIGINT, OnInterrupt);
    ::signal(SIGTERM, OnInterrupt);
  }

  fs::path folder_;
  std::string huge_;
  std::string single_line_;
  std::string text_[std::size(kTextBooks)];
  std::unique_ptr<Book> loaded_;
  quillory::booklet::DiskTextFiles files_;
};

// Loads the book at `path` each iteration and reports the time, the throughput and the peak
// memory the load added, also as a share of the file's size.
void LoadAndMeasure(benchmark::State& state, const std::string& path, std::size_t size) {
  std::int64_t peak = 0;
  std::int64_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPeak();
    const std::int64_t before = StatusBytes("VmRSS");
    state.ResumeTiming();
    {
      Book book;
      quillory::platform::FileError error;
      if (quillory::booklet::LoadFile(book, path, Books::Get().files(), {}, &error) !=
          LoadStatus::kLoaded) {
        state.SkipWithError(("cannot load: " + error.reason).c_str());
        break;
      }
      rows = *book.row_count;
      state.PauseTiming();
      peak = std::max(peak, StatusBytes("VmHWM") - before);
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_MB"] = static_cast<double>(peak) / kMB;
  state.counters["peak_per_file_byte"] = static_cast<double>(peak) / static_cast<double>(size);
}

void BM_LoadHugeBook(benchmark::State& state) {
  const std::string& path = Books::Get().Huge();
  LoadAndMeasure(state, path, kHugeBook);
}
BENCHMARK(BM_LoadHugeBook)->Unit(benchmark::kMillisecond)->Iterations(3);

// Smaller books of the same text in the same run, for the sizes' figures side by side.
void BM_LoadTextBook(benchmark::State& state) {
  const auto slot = static_cast<std::size_t>(state.range(0));
  LoadAndMeasure(state, Books::Get().Text(slot), static_cast<std::size_t>(kTextBooks[slot]) * kMB);
  state.counters["MB"] = static_cast<double>(kTextBooks[slot]);
}
BENCHMARK(BM_LoadTextBook)
    ->DenseRange(0, std::size(kTextBooks) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_LoadSingleLineBook(benchmark::State& state) {
  const std::string& path = Books::Get().SingleLine();
  LoadAndMeasure(state, path, kSingleLine);
}
BENCHMARK(BM_LoadSingleLineBook)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the huge-page advice does to a load's buffer, the same run at both sizes: the first
// `size` bytes of the 1 GB book read in the load's blocks into a buffer of their size, taken
// from the allocator afresh each time, with the advice (1: AdviseHugePages, which leaves a buffer
// past its limit alone) or without it (0). The buffer is where the advice goes in a load, and
// filling it (the kernel's page faults and page clearing) is what the advice changes.
void BM_FillBufferHugePages(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0)) * kMB;
  const bool advise = state.range(1) != 0;
  const std::string& path = Books::Get().Huge();
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  for (auto _ : state) {
    quillory::platform::FileError error;
    auto file = quillory::platform::ReadableFile::Open(path, &error);
    if (!file) {
      state.SkipWithError(("cannot open: " + error.reason).c_str());
      break;
    }
    char* const buffer = static_cast<char*>(std::malloc(size + 1));
    if (buffer == nullptr) std::abort();
    if (advise) quillory::platform::AdviseHugePages(buffer, size + 1);
    std::size_t held = 0;
    while (held < size) {
      const long n = file->Read(buffer + held, std::min(kBlock, size - held), &error);
      if (n <= 0) break;
      held += static_cast<std::size_t>(n);
    }
    benchmark::DoNotOptimize(buffer[held / 2]);
    std::free(buffer);
    quillory::platform::ReleaseFreedMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_FillBufferHugePages)
    ->ArgsProduct({{100, 1024}, {0, 1}})
    ->ArgNames({"MB", "advice"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The sheet sides of the last pages: page T (beside page 1) and those just before it.
void BM_HugeLastSpreads(benchmark::State& state) {
  const Book& book = Books::Get().LoadedHuge();
  const std::int64_t pages = quillory::booklet::PageTotal(book);
  const std::string fields[] = {std::to_string(pages), std::to_string(pages - 1),
                                std::to_string(pages - 2), std::to_string(pages - 3)};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(quillory::booklet::PagesShow(book, fields[i++ % 4]));
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_HugeLastSpreads);

// A click in the page field near the end of the book: the step, then the spread it shows,
// wrapping past the last page back to 1.
void BM_HugeStepping(benchmark::State& state) {
  const Book& book = Books::Get().LoadedHuge();
  const std::int64_t pages = quillory::booklet::PageTotal(book);
  std::string field = std::to_string(pages - 7);
  for (auto _ : state) {
    const auto step = quillory::booklet::StepPage(book, field, true);
    field = step->page_text == "1" ? std::to_string(pages - 7) : step->page_text;
    benchmark::DoNotOptimize(quillory::booklet::PagesShow(book, field));
  }
}
BENCHMARK(BM_HugeStepping);

// A printer that keeps only how much it was given: the cost measured is the core's own.
class CountingPrinter final : public quillory::booklet::Printer {
 public:
  void SetFontSize(float) override {}
  void SetFontName(std::string_view) override {}
  void SetFontBold(bool) override {}
  void SetCurrentX(float) override {}
  void SetCurrentY(float) override {}
  void SetEncoding(quillory::booklet::Encoding) override {}
  void SetClipRight(float) override {}
  void SetDocumentName(std::string_view) override {}
  void NewPage() override {}
  void Print(std::string_view text) override { printed_ += text.size(); }
  bool EndDoc(quillory::booklet::PrintFailure*) override { return true; }
  void AbortDoc() override {}

  std::size_t printed() const { return printed_; }

 private:
  std::size_t printed_ = 0;
};

// Print This Page for the sheet side of the book's last page (page T beside page 1).
void BM_HugePrintLastSheetSide(benchmark::State& state) {
  const Book& book = Books::Get().LoadedHuge();
  const std::int64_t pages = quillory::booklet::PageTotal(book);
  const quillory::booklet::PrintSettings settings{quillory::booklet::kDefaultPrintFontName,
                                                  quillory::booklet::kDefaultPrintFontSize};
  CountingPrinter printer;
  for (auto _ : state) {
    const auto spread = quillory::booklet::PagesShow(book, std::to_string(pages));
    if (!quillory::booklet::PrintSpread(
            printer, spread, book.rows.encoding(), settings, [](int) {}, nullptr)) {
      state.SkipWithError("printing failed");
      break;
    }
  }
  benchmark::DoNotOptimize(printer.printed());
}
BENCHMARK(BM_HugePrintLastSheetSide);

// booklet-print BOOK PAGE's reading: the sheet side of `page` (1: beside page T; 0 stands for
// T / 2, whose partner lies in the middle of the book) read without holding the book, with the
// peak memory it adds; beside it the file read through once in the same blocks into one buffer,
// which is the least such a reading can do.
void BM_HugeOneSheetSide(benchmark::State& state) {
  const std::string& path = Books::Get().Huge();
  // The reading of one side, or nothing where it failed.
  const auto read = [&](std::int64_t page) -> std::optional<quillory::booklet::SheetSide> {
    quillory::platform::FileError error;
    auto file = quillory::platform::ReadableFile::Open(path, &error);
    quillory::booklet::SheetSide side;
    if (!file || quillory::booklet::ReadSheetSide(*file, {}, page, side, &error) !=
                     quillory::booklet::SideStatus::kRead) {
      state.SkipWithError(("cannot read: " + error.reason).c_str());
      return std::nullopt;
    }
    return side;
  };
  std::int64_t page = state.range(0);
  if (page == 0) {
    const auto first = read(1);
    if (!first) return;
    page = first->page_total / 2;
  }
  std::int64_t peak = 0;
  std::int64_t total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPeak();
    const std::int64_t before = StatusBytes("VmHWM");
    state.ResumeTiming();
    const auto side = read(page);
    if (!side) break;
    total = side->page_total;
    benchmark::DoNotOptimize(side->spread.left[2].data());
    state.PauseTiming();
    peak = std::max(peak, StatusBytes("VmHWM") - before);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHugeBook));
  state.counters["pages"] = static_cast<double>(total);
  state.counters["peak_MB"] = static_cast<double>(peak) / kMB;
}
BENCHMARK(BM_HugeOneSheetSide)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("page")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_HugeReadThrough(benchmark::State& state) {
  const std::string& path = Books::Get().Huge();
  const auto buffer = std::make_unique_for_overwrite<char[]>(quillory::booklet::kSideReadBlock);
  for (auto _ : state) {
    quillory::platform::FileError error;
    auto file = quillory::platform::ReadableFile::Open(path, &error);
    if (!file) {
      state.SkipWithError(("cannot open: " + error.reason).c_str());
      break;
    }
    while (file->Read(buffer.get(), quillory::booklet::kSideReadBlock, &error) > 0) {
    }
    benchmark::DoNotOptimize(buffer[0]);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHugeBook));
}
BENCHMARK(BM_HugeReadThrough)->Unit(benchmark::kMillisecond)->Iterations(5);

// The read-through that also finds every line end, 64 bytes at a time as the sheet side does: the
// floor of any reading that paginates, one thread, no copy ahead.
void BM_HugeReadThroughCountingLines(benchmark::State& state) {
  const std::string& path = Books::Get().Huge();
  const std::size_t block = quillory::booklet::kSideReadBlock;
  const auto buffer = std::make_unique_for_overwrite<char[]>(block + 64);
  std::int64_t lines = 0;
  for (auto _ : state) {
    quillory::platform::FileError error;
    auto file = quillory::platform::ReadableFile::Open(path, &error);
    if (!file) {
      state.SkipWithError(("cannot open: " + error.reason).c_str());
      break;
    }
    lines = 0;
    for (long n; (n = file->Read(buffer.get(), block, &error)) > 0;) {
      std::memset(buffer.get() + n, 0, 64);
      for (long at = 0; at < n; at += 64) {
        lines += std::popcount(quillory::booklet::ByteMask(buffer.get() + at, '\n'));
      }
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHugeBook));
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_HugeReadThroughCountingLines)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
