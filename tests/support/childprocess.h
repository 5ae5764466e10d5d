// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A child program a test starts and talks to: its standard output and error on pipes (or its
// errors into a file), killed and waited for if the test ends first. No Qt: the core's tests may
// use it too.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace quillory::support {

class ChildProcess {
 public:
  struct Options {
    // Added to this process's environment ("NAME=value"), after it.
    std::vector<std::string> environment;
    // Where its standard error goes; on a pipe when empty.
    std::string errors_file;
    // Its standard output on a pipe; when false, it shares the test's.
    bool output_pipe = true;
  };

  ChildProcess(const std::string& program, std::vector<std::string> args, Options options) {
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (options.output_pipe && ::pipe(out) != 0) return;
    if (options.errors_file.empty() && ::pipe(err) != 0) {
      CloseBoth(out);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out[1] >= 0) {
      posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
      posix_spawn_file_actions_addclose(&actions, out[0]);
    }
    if (err[1] >= 0) {
      posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
      posix_spawn_file_actions_addclose(&actions, err[0]);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.errors_file.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_strings;
    for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
    env_strings.insert(env_strings.end(), options.environment.begin(), options.environment.end());
    std::vector<char*> env;
    for (std::string& e : env_strings) env.push_back(e.data());
    env.push_back(nullptr);
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), env.data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (out[1] >= 0) ::close(out[1]);
    if (err[1] >= 0) ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Its standard output up to the next line end.
  std::string Line() {
    std::string line;
    char c = 0;
    while (::read(out_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  // The next `size` bytes of its standard output; fewer when it closes first.
  std::string Read(std::size_t size) {
    std::string text(size, '\0');
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(out_, text.data() + got, size - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return text;
  }

  // Its standard error, read to its end.
  std::string Errors() {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(err_, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
  }

  void Signal(int signal_number) { ::kill(pid_, signal_number); }
  void Kill() { Signal(SIGKILL); }

  // True once the child has stopped itself; false when it ended instead.
  bool WaitUntilStopped() {
    int status = 0;
    while (::waitpid(pid_, &status, WUNTRACED) < 0) {
      if (errno != EINTR) return false;
    }
    if (WIFSTOPPED(status)) return true;
    status_ = status;
    return false;
  }

  // The wait status of the ended child; -1 for one that never started.
  int Wait() {
    if (status_ < 0 && pid_ > 0) {
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      status_ = status;
    }
    return status_;
  }

 private:
  static void CloseBoth(int (&fds)[2]) {
    for (int& fd : fds) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  int status_ = -1;
};

}  // namespace quillory::support
