// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window shown offscreen, built with the tests' stand-in services as the window tests
// build it, and driven through its menu as a user would: the one window both window benchmarks
// time.

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "booklet/linereader.h"
#include "booklet/printer.h"
#include "platform/clock.h"
#include "support/standins.h"
#include "windows/quillorysetup.h"

namespace quillory::bench {

class BenchWindow {
 public:
  // Shows a window that prints on `printer`; Load Text File picks `book`.
  BenchWindow(booklet::Printer& printer, std::string book) : book(std::move(book)) {
    window = std::make_unique<windows::QuillorySetup>(
        windows::Services{files, messages, dialog, printer, clock, QString()});
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) std::abort();
  }
  ~BenchWindow() { window.reset(); }  // before the services it uses

  // Load Text File of `book`; the lists lay out and paint the new rows before it returns.
  void Load() {
    dialog.answers.push_back(book);
    Trigger("mnuLoadTextFile");
  }
  void Trigger(const char* command) {
    window->findChild<QAction*>(QString::fromLatin1(command))->trigger();
    QCoreApplication::processEvents();
  }
  QLineEdit* PageField() const {
    return window->findChild<QLineEdit*>(QStringLiteral("txtThisPage"));
  }
  // Warnings shown so far: every one is a failure here (questions and the word of what was done
  // are no warnings).
  std::size_t Failures() const {
    return static_cast<std::size_t>(std::count_if(
        messages.shown.begin(), messages.shown.end(),
        [](const auto& message) { return message.style == qt::MessageStyle::kExclamation; }));
  }

  std::string book;
  booklet::DiskTextFiles files;
  support::MessageLog messages;
  support::ScriptedDialog dialog;
  platform::SystemClock clock;
  std::unique_ptr<windows::QuillorySetup> window;
};

}  // namespace quillory::bench
