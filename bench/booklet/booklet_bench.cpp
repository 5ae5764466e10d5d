// SPDX-License-Identifier: GPL-3.0-or-later
// Loading books of 100 KB to 100 MB (also with LF line ends, and of empty lines only) beside the
// floor of reading the same file whole (back to back and after a pause, with the huge-page
// advice and without it), a spread at the first, middle and last page of the
// largest, the peak memory of a load, and `wc -l` and `pr -l 36` on the same file for scale.
//
// The books are written by the benchmark itself into a temporary folder, removed at the end.
// `booklet_bench --load-only BOOK` loads one book and prints the process's peak memory in kB: the
// peak is measured in a process of its own, so that nothing else the benchmark holds is counted.
// `booklet_bench --write-only BOOK BYTES` writes a book as the benchmark does, to time other
// programs on it, such as `booklet-dump --summary BOOK` beside `read_floor BOOK`, the floor as a
// process of its own.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "booklet/book.h"
#include "booklet/spread.h"
#include "common/processmemory.h"
#include "common/readfloor.h"

extern char** environ;

namespace {

using quillory::bench::PeakResidentKb;
using quillory::booklet::Book;

constexpr std::size_t kKB = 1000;
constexpr std::size_t kMB = 1000 * kKB;

// How the lines of a generated book end, and whether they hold anything.
enum class Kind { kCrLf, kLf, kEmptyLines };

// Text as a book might hold it: lines of mixed length, 10% empty, 1% page-break markers, 2%
// comments, each ended by CR LF (or LF alone); or nothing but empty lines ended by CR LF.
void WriteBook(const std::string& path, std::size_t size, Kind kind = Kind::kCrLf) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::mt19937 random(7);
  std::string chunk;
  static constexpr char kWords[] = "the quick brown fox jumps over a lazy dog and so on ";
  const char* const end = kind == Kind::kLf ? "\n" : "\r\n";
  std::size_t written = 0;
  while (written < size) {
    chunk.clear();
    while (chunk.size() < (1 << 20) && written + chunk.size() < size) {
      const unsigned roll = kind == Kind::kEmptyLines ? 99 : random() % 100;
      if (roll == 0) {
        chunk += random() % 2 ? "#NP" : "# new page np";
      } else if (roll <= 2) {
        chunk += "# a comment the book drops";
      } else if (roll >= 90) {
        // an empty line
      } else {
        const std::size_t length = 1 + random() % 100;
        const std::size_t start = random() % 20;
        for (std::size_t n = 0; n < length; ++n) chunk += kWords[(start + n) % (sizeof kWords - 1)];
      }
      chunk += end;
    }
    std::fwrite(chunk.data(), 1, chunk.size(), file);
    written += chunk.size();
  }
  std::fclose(file);
}

class Books {
 public:
  static Books& Get() {
    static Books books;
    return books;
  }
  ~Books() { std::filesystem::remove_all(dir_); }

  const std::string& Path(std::size_t size, Kind kind = Kind::kCrLf) {
    auto [it, added] = paths_.try_emplace({size, kind});
    if (added) {
      static constexpr const char* kNames[] = {"crlf", "lf", "empty"};
      it->second =
          (dir_ / ("book-" + std::to_string(size) + "-" + kNames[static_cast<int>(kind)] + ".txt"))
              .string();
      WriteBook(it->second, size, kind);
    }
    return it->second;
  }

  // The 100 MB book, loaded once for the spreads.
  const Book& Large() {
    if (!large_.row_count) {
      quillory::booklet::LoadFile(large_, Path(100 * kMB), quillory::booklet::DiskTextFiles());
    }
    return large_;
  }

 private:
  Books() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-bench-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
  }

  std::filesystem::path dir_;
  std::map<std::pair<std::size_t, Kind>, std::string> paths_;
  Book large_;
};

// A load of the book of `kind` at state.range(0) bytes, long lines wrapped at `wrap` characters
// (0 for none).
void BM_Load(benchmark::State& state, Kind kind, std::int64_t wrap) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const std::string& path = Books::Get().Path(size, kind);
  const quillory::booklet::DiskTextFiles files;
  quillory::booklet::LoadOptions options;
  options.format.wrap_width = wrap;
  std::int64_t rows = 0;
  for (auto _ : state) {
    Book book;
    quillory::platform::FileError error;
    if (quillory::booklet::LoadFile(book, path, files, options, &error) !=
        quillory::booklet::LoadStatus::kLoaded) {
      state.SkipWithError(error.reason.c_str());
      break;
    }
    rows = *book.row_count;
    benchmark::DoNotOptimize(book);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(BM_Load, crlf, Kind::kCrLf, 0)
    ->Arg(100 * kKB)
    ->Arg(10 * kMB)
    ->Arg(100 * kMB)
    ->Unit(benchmark::kMillisecond);
// Wrapped at the print font's width on A4: the lines of up to 100 characters past it become two
// rows. Aim: within 1.2 times the unwrapped load of the same book.
BENCHMARK_CAPTURE(BM_Load, crlf_wrapped_77, Kind::kCrLf, 77)
    ->Arg(100 * kMB)
    ->Unit(benchmark::kMillisecond);
// The same text with lines ended by LF alone, and a book of nothing but empty lines.
BENCHMARK_CAPTURE(BM_Load, lf, Kind::kLf, 0)->Arg(100 * kMB)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, empty_lines, Kind::kEmptyLines, 0)
    ->Arg(100 * kMB)
    ->Unit(benchmark::kMillisecond);

// The floor under every load of the same books: the file read whole into one buffer and its CRs
// counted, nothing kept.
void BM_ReadFloor(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const std::string& path = Books::Get().Path(size);
  std::int64_t crs = 0;
  for (auto _ : state) {
    crs = quillory::bench::ReadFloor(path);
    if (crs < 0) {
      state.SkipWithError("cannot read the book");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.counters["crs"] = static_cast<double>(crs);
}
BENCHMARK(BM_ReadFloor)
    ->Arg(100 * kKB)
    ->Arg(10 * kMB)
    ->Arg(100 * kMB)
    ->Unit(benchmark::kMillisecond);

// The load and the floor of the 100 MB book after a pause of three seconds, untimed, before each
// run: on a virtual machine whose host takes back the memory its system leaves free (after about
// two seconds here), new pages then cost more, and huge pages most, which back-to-back runs never
// show. The floor with the advice (advise:1) and without it weighs the huge-page advice; measured
// as processes beside booklet-dump --summary (alternating, medians of 15), the advice made the
// 100 MB CR LF load 0.6 times as long back to back (0.070 s against 0.114 s) but 1.1 times as long
// after a pause (0.134 s against 0.122 s), and the floor 1.18 times (0.128 s against 0.108 s). The
// advice stays: without it a load back to back is 2.1 times the floor, with it 1.2 to 1.3 times,
// and after a pause 1.05 times.
void BM_LoadPaused(benchmark::State& state) {
  const std::string& path = Books::Get().Path(100 * kMB);
  const quillory::booklet::DiskTextFiles files;
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    state.ResumeTiming();
    Book book;
    if (quillory::booklet::LoadFile(book, path, files) != quillory::booklet::LoadStatus::kLoaded) {
      state.SkipWithError("cannot load the book");
      break;
    }
    benchmark::DoNotOptimize(book);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 100 * kMB));
}
BENCHMARK(BM_LoadPaused)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ReadFloorPaused(benchmark::State& state) {
  const std::string& path = Books::Get().Path(100 * kMB);
  const bool advise = state.range(0) != 0;
  const bool pause = state.range(1) != 0;
  for (auto _ : state) {
    if (pause) {
      state.PauseTiming();
      std::this_thread::sleep_for(std::chrono::seconds(3));
      state.ResumeTiming();
    }
    if (quillory::bench::ReadFloor(path, '\r', advise) < 0) {
      state.SkipWithError("cannot read the book");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 100 * kMB));
}
BENCHMARK(BM_ReadFloorPaused)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"advise", "pause"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// The spread of the first, the middle and the last page.
void BM_Spread(benchmark::State& state) {
  const Book& book = Books::Get().Large();
  const std::int64_t pages = quillory::booklet::PageTotal(book);
  const std::int64_t page = state.range(0) == 0 ? 1 : state.range(0) == 1 ? pages / 2 : pages;
  const std::string text = std::to_string(page);
  for (auto _ : state) {
    auto spread = quillory::booklet::PagesShow(book, text);
    benchmark::DoNotOptimize(spread);
  }
  state.counters["page"] = static_cast<double>(page);
}
BENCHMARK(BM_Spread)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Runs a program with its output thrown away; the child's resource use, or nothing on failure.
bool RunQuietly(const std::vector<std::string>& args, rusage* usage) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  if (::wait4(pid, &status, 0, usage) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The same file through `wc -l` (the floor: it keeps nothing) and `pr -l 36`.
void BM_Tool(benchmark::State& state, std::vector<std::string> args) {
  args.push_back(Books::Get().Path(100 * kMB));
  rusage usage{};
  for (auto _ : state) {
    if (!RunQuietly(args, &usage)) {
      state.SkipWithError(("cannot run " + args[0]).c_str());
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 100 * kMB));
}
BENCHMARK_CAPTURE(BM_Tool, wc_l, std::vector<std::string>{"wc", "-l"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, pr_l36, std::vector<std::string>{"pr", "-l", "36"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The peak resident memory, in kB, of a process that loads the book: it reports its own, since
// the high-water mark of a spawned child starts from what this process holds.
double LoadingPeakKb(const std::string& path) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "'" + self + "' --load-only '" + path + "'";
  return quillory::bench::ReportedPeakKb(command);
}

// Peak memory of a load, less that of a process loading an empty book, against the file's size.
void BM_LoadPeakMemory(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const std::string& path = Books::Get().Path(size);
  const std::string& empty = Books::Get().Path(0);
  double peak = 0, base = 0;
  for (auto _ : state) {
    peak = LoadingPeakKb(path) * 1024;
    base = LoadingPeakKb(empty) * 1024;
    if (peak < 0 || base < 0) {
      state.SkipWithError("the loading process failed");
      break;
    }
  }
  state.counters["peak_MB"] = peak / kMB;
  state.counters["baseline_MB"] = base / kMB;
  state.counters["peak_per_file"] = peak / static_cast<double>(size);
  state.counters["load_per_file"] = (peak - base) / static_cast<double>(size);
}
BENCHMARK(BM_LoadPeakMemory)
    ->Arg(10 * kMB)
    ->Arg(100 * kMB)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Peak memory of a load of a book of empty lines, less that of an empty book, for each row.
void BM_EmptyLinesPeakMemory(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const std::string& path = Books::Get().Path(size, Kind::kEmptyLines);
  double peak = 0, base = 0;
  for (auto _ : state) {
    peak = LoadingPeakKb(path) * 1024;
    base = LoadingPeakKb(Books::Get().Path(0)) * 1024;
    if (peak < 0 || base < 0) {
      state.SkipWithError("the loading process failed");
      break;
    }
  }
  Book book;
  quillory::booklet::LoadFile(book, path, quillory::booklet::DiskTextFiles());
  const auto rows = static_cast<double>(book.row_count.value_or(1));
  state.counters["rows"] = rows;
  state.counters["peak_MB"] = peak / kMB;
  state.counters["bytes_per_row"] = (peak - base) / rows;
}
BENCHMARK(BM_EmptyLinesPeakMemory)->Arg(100 * kMB)->Unit(benchmark::kMillisecond)->Iterations(1);

int LoadOnly(const char* path) {
  Book book;
  quillory::platform::FileError error;
  if (quillory::booklet::LoadFile(book, path, quillory::booklet::DiskTextFiles(), {}, &error) !=
      quillory::booklet::LoadStatus::kLoaded) {
    std::fprintf(stderr, "cannot open %s: %s\n", path, error.reason.c_str());
    return 1;
  }
  std::printf("%ld\n", PeakResidentKb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--load-only") return LoadOnly(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "--write-only") {
    WriteBook(argv[2], std::stoul(argv[3]));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
