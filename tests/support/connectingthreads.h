// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which thread of the test process made each of its TCP connections, known by the local port it
// was made from: a test links connectingthreads.cpp, whose connect() stands in front of the C
// library's for the whole process (the print server's client library and Qt's among them), and
// asks here after a call which thread reached a server.

#include <cstdint>
#include <optional>
#include <thread>

namespace quillory::support {

// The thread that made the connection from local port `port`; nothing when none did.
std::optional<std::thread::id> ConnectingThread(std::uint16_t port);

}  // namespace quillory::support
