// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The time a program takes from its start to the X server mapping its first top-level window, as a
// user sees the window appear: measured on the X server named by $DISPLAY (an Xvfb), outside the
// program, which is ended once its window is up.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace quillory::bench {

// Starts `args` (the program first) with the xcb platform and returns the milliseconds until its
// window is mapped; -1 when there is no X server or the window did not come within 20 s.
inline double MillisecondsToMap(const std::vector<std::string>& args) {
  // One connection for every run, never handed down to the programs started.
  static xcb_connection_t* const x = [] {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return static_cast<xcb_connection_t*>(nullptr);
    fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    for (xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
         screens.rem; xcb_screen_next(&screens)) {
      xcb_change_window_attributes(connection, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    }
    return connection;
  }();
  if (!x || xcb_connection_has_error(x)) return -1;
  // The server has the mask once it answered a request sent after it; earlier events are old.
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
  while (xcb_generic_event_t* old = xcb_poll_for_event(x)) free(old);

  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  double elapsed = -1;
  pollfd watch{xcb_get_file_descriptor(x), POLLIN, 0};
  while (elapsed < 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
          !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect && elapsed < 0) {
        elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
      }
      free(event);
    }
    if (elapsed < 0) poll(&watch, 1, 100);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return elapsed;
}

}  // namespace quillory::bench
