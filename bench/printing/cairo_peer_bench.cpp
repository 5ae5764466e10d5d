// SPDX-License-Identifier: GPL-3.0-or-later
// The whole booklet of a generated book into a PDF file by booklet-print --booklet --pdf, against
// cairo_peer_writer (beside it), a minimal cairo program that prints the same rows in the same
// font, size and places. Both run as processes of their own, one after the other in each round;
// the figures are the medians of the rounds: time, the PDF file's size and the peak memory.
// Aim: booklet-print in at most 1.5 times the peer's time, into a file at most 1.2 times its size,
// on a 1 MB book and in proportion on a 100 MB one. Where pdf_booklet_writer is built beside it,
// the same booklet printed on Qt's PDF printer runs in each round too: booklet-print's peak memory
// is to be no higher than that one's (peak_vs_qt at most 1).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/bookwriters.h"

extern char** environ;

namespace {

using namespace quillory;

constexpr std::size_t kMB = 1 << 20;
constexpr unsigned kSeed = 17;
constexpr unsigned kLongestLine = 90;  // as the booklet benchmark's books

QTemporaryDir& Folder() {
  static QTemporaryDir folder;
  return folder;
}

std::string PathIn(const std::string& name) {
  return Folder().filePath(QString::fromStdString(name)).toStdString();
}

// This program's folder, where booklet-print and the peer are built beside it.
std::string OwnFolder() {
  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) < 0) return {};
  const std::string path(self);
  return path.substr(0, path.rfind('/') + 1);
}

struct Run {
  bool ok = false;
  double seconds = 0;
  double peak_mb = 0;  // the peak resident size of the process
  double file_mb = 0;  // of the PDF file it wrote
};

// Runs `args` as a process of its own, its output and errors thrown away.
Run RunProcess(const std::vector<std::string>& args, const std::string& out) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Run run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      run.ok = true;
      run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      run.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024;
      struct stat file {};
      if (::stat(out.c_str(), &file) == 0) run.file_mb = static_cast<double>(file.st_size) / kMB;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A book of range(0) MB, its booklet printed by both in range(1) rounds.
void BM_BookletPdfAgainstCairoPeer(benchmark::State& state) {
  // BOOKLET_PRINT names another build's booklet-print, to compare a change with the one before.
  const char* other_tool = std::getenv("BOOKLET_PRINT");
  const std::string tool = other_tool ? other_tool : OwnFolder() + "booklet-print";
  const std::string peer = OwnFolder() + "cairo_peer_writer";
  const std::string qt_writer = OwnFolder() + "pdf_booklet_writer";
  const bool with_qt = ::access(qt_writer.c_str(), X_OK) == 0;
  if (::access(tool.c_str(), X_OK) != 0 || ::access(peer.c_str(), X_OK) != 0) {
    state.SkipWithError("booklet-print and cairo_peer_writer are not built beside this program");
    return;
  }
  const std::string book = PathIn("book-" + std::to_string(state.range(0)) + ".txt");
  bench::WriteTextBook(book, static_cast<std::size_t>(state.range(0)) * kMB, kSeed, kLongestLine);
  const std::string tool_out = PathIn("tool.pdf");
  const std::string peer_out = PathIn("peer.pdf");
  const std::string qt_out = PathIn("qt.pdf");
  std::vector<Run> tool_runs;
  std::vector<Run> peer_runs;
  std::vector<Run> qt_runs;
  for (auto _ : state) {
    for (std::int64_t round = 0; round < state.range(1); ++round) {
      tool_runs.push_back(RunProcess({tool, book, "--booklet", "--pdf", tool_out}, tool_out));
      peer_runs.push_back(RunProcess({peer, book, peer_out}, peer_out));
      if (with_qt) qt_runs.push_back(RunProcess({qt_writer, "qt", book, qt_out}, qt_out));
      if (!tool_runs.back().ok || !peer_runs.back().ok || (with_qt && !qt_runs.back().ok)) {
        state.SkipWithError("a print failed");
        return;
      }
    }
  }
  const auto median = [](const std::vector<Run>& runs, double Run::*figure) {
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(run.*figure);
    return Median(values);
  };
  const double tool_s = median(tool_runs, &Run::seconds);
  const double peer_s = median(peer_runs, &Run::seconds);
  const double tool_mb = median(tool_runs, &Run::file_mb);
  const double peer_mb = median(peer_runs, &Run::file_mb);
  state.counters["tool_s"] = tool_s;
  state.counters["peer_s"] = peer_s;
  state.counters["time_ratio"] = tool_s / peer_s;
  state.counters["tool_PDF_MB"] = tool_mb;
  state.counters["peer_PDF_MB"] = peer_mb;
  state.counters["size_ratio"] = tool_mb / peer_mb;
  state.counters["tool_peak_MB"] = median(tool_runs, &Run::peak_mb);
  state.counters["peer_peak_MB"] = median(peer_runs, &Run::peak_mb);
  if (with_qt) {
    const double qt_peak = median(qt_runs, &Run::peak_mb);
    state.counters["qt_s"] = median(qt_runs, &Run::seconds);
    state.counters["qt_PDF_MB"] = median(qt_runs, &Run::file_mb);
    state.counters["qt_peak_MB"] = qt_peak;
    state.counters["peak_vs_qt"] = median(tool_runs, &Run::peak_mb) / qt_peak;
  }
  std::remove(book.c_str());
  std::remove(tool_out.c_str());
  std::remove(peer_out.c_str());
  std::remove(qt_out.c_str());
}
BENCHMARK(BM_BookletPdfAgainstCairoPeer)
    ->Args({1, 15})
    ->Args({100, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // Printing into a file asks no print server.
  ::setenv("CUPS_SERVER", "/nonexistent/cups.sock", 0);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
