#pragma once

#include <QIcon>
#include <QString>
#include <string>
#include <vector>

namespace quillory::platform {
class CommonDialog;
}  // namespace quillory::platform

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
};

// Reads the arguments that follow the program's name, once Qt has taken out its own options.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help.
extern const char kUsage[];

// The data folder (the help text and the example book) beside the folder of the running program.
QString DataDir();

// The program's icon: the icon theme's icon of the application id, or the one bundled with the
// program where the theme has none.
QIcon ProgramIcon();

// Loads the book at `path` as Load Text File does when the dialog chose it: the dialog keeps the
// name, the book path shows it in full, and a book that cannot be read is reported over the window.
void LoadBookAtStart(windows::QuillorySetup& window, const std::string& path);

// The whole program: answers --help and --version, or opens the main window, loading the book
// the command line names.
int Main(int argc, char** argv);

}  // namespace quillory::app
