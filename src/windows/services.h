// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory::platform {
class Clock;
}  // namespace quillory::platform

namespace quillory::qt {
class CommonDialog;
class MessageBoxes;
class PrintDialogs;
class RecentBooks;
class Settings;
}  // namespace quillory::qt

namespace quillory::booklet {
class Printer;
class TextFiles;
}  // namespace quillory::booklet

namespace quillory::windows {

// What the windows need of the platform, handed in so that tests can put stand-ins in place of the
// dialogs, the message boxes, the printer and the clock.
struct Services {
  const booklet::TextFiles& files;
  qt::MessageBoxes& messages;
  qt::CommonDialog& dialog;
  booklet::Printer& printer;
  const platform::Clock& clock;
  QString data_dir;  // the installation's data folder: the help file and the example book
  // The preview and print dialog of Print Booklet; without them the booklet prints at once, on
  // both sides.
  qt::PrintDialogs* print_dialogs = nullptr;
  // The choices remembered between runs; without them nothing is remembered.
  qt::Settings* settings = nullptr;
  // The books loaded last, for the desktop's list of recently used files; without them none is
  // told.
  qt::RecentBooks* recent = nullptr;
};

}  // namespace quillory::windows
