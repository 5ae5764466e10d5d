// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>
#include <string>
#include <vector>

namespace quillory::qt {
class CommonDialog;
}  // namespace quillory::qt

namespace quillory::windows {
class QuillorySetup;
}  // namespace quillory::windows

namespace quillory::app {

// What the command line asks of the program.
struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kWrong };
  Action action = Action::kRun;
  std::string book;   // the book file to load at the start, as given; empty for none
  std::string error;  // why the arguments are wrong
  // How many of the arguments Qt is given: those before the "--" that ends the options, so that
  // Qt takes no file after it for an option of its own.
  std::size_t qt_args = 0;
};

// Reads the arguments that follow the program's name, before Qt starts (so that a wrong one,
// --help and --version need no display). Qt's own options, such as -platform NAME or -style=NAME,
// are passed over for Qt to take.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help, written from the table of the options.
std::string Usage();

// The data folder (the help text and the example book) beside the folder of the running program.
QString DataDir();

// The program's icon: the icon theme's icon of the application id, or the one bundled with the
// program where the theme has none.
QIcon ProgramIcon();

// Loads the book at `path` as Load Text File does when the dialog chose it: the dialog keeps the
// name, the book path shows it in full, and a book that cannot be read is reported over the window.
void LoadBookAtStart(windows::QuillorySetup& window, const std::string& path);

// The whole program: answers --help and --version, or opens the main window, loading the book
// the command line names. Without a display to open it says so and ends with 1, wrong arguments
// end it with 2.
int Main(int argc, char** argv);

}  // namespace quillory::app
