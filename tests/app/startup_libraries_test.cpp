// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it starts, with its real services: once its window is up, nothing of printing
// beyond Qt's own library is loaded. libcups and the libraries it brings come with the print
// server module, when the server is first asked. Exits 0 when so; otherwise names what was loaded.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/start.h"

namespace {

void CheckOnceTheWindowIsUp() {
  // Posted as the application starts: the program shows its window before it runs its event
  // loop, so the first turn of the loop finds the window up.
  QTimer::singleShot(0, qApp, [] {
    std::ifstream maps("/proc/self/maps");
    int status = 0;
    for (std::string line; std::getline(maps, line);) {
      for (const char* early : {"/libcups.so", "/quillory/printserver.so"}) {
        if (line.find(early) != std::string::npos) {
          std::printf("loaded at start: %s\n", line.c_str());
          status = 1;
        }
      }
    }
    std::fflush(stdout);
    std::_Exit(status);
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(CheckOnceTheWindowIsUp)

int main(int argc, char** argv) {
  quillory::app::Main(argc, argv);
  std::printf("the program ended before its event loop ran\n");
  return 2;
}
