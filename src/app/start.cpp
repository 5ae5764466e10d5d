#include "app/start.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/project.h"
#include "booklet/linereader.h"
#include "platform/clock.h"
#include "qt/qtcommondialog.h"
#include "qt/qtmessagebox.h"
#include "qt/qtprintdialogs.h"
#include "qt/qtprinter.h"
#include "qt/settings.h"
#include "windows/quillorysetup.h"
#include "windows/services.h"

namespace quillory::app {

const char kUsage[] =
    "usage: quillory [FILE]\n"
    "Lays out a plain text file as a folded booklet and prints it one sheet side at a time.\n"
    "FILE is loaded as the book at the start, as Load Text File would load it.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  std::vector<std::string> files;
  bool options_end = false;
  for (const std::string& arg : args) {
    if (!options_end && arg == "--help") return {CommandLine::Action::kHelp, {}, {}};
    if (!options_end && arg == "--version") return {CommandLine::Action::kVersion, {}, {}};
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && arg.size() > 1 && arg.front() == '-') {
      if (line.error.empty()) line.error = "unknown option " + arg;
    } else {
      files.push_back(arg);
    }
  }
  if (line.error.empty() && files.size() > 1) line.error = "only one FILE can be given";
  if (line.error.empty() && files.size() == 1 && files.front().empty()) {
    line.error = "FILE is empty";
  }
  if (!line.error.empty()) {
    line.action = CommandLine::Action::kWrong;
  } else if (!files.empty()) {
    line.book = files.front();
  }
  return line;
}

QString DataDir() {
  return QDir::cleanPath(QApplication::applicationDirPath() + QLatin1Char('/') +
                         QString::fromUtf8(kDataFromBin));
}

void LoadBookAtStart(windows::QuillorySetup& window, const std::string& path) {
  // The book is named in full, as the file dialog names it; a relative name would change its
  // meaning if the folder did.
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  if (window.LoadFile(error ? path : full.string())) window.PagesShow();
}

QIcon ProgramIcon() {
  const QString id = QString::fromUtf8(kApplicationId);
  return QIcon::fromTheme(id, QIcon(QStringLiteral(":/icons/%1.svg").arg(id)));
}

namespace {

// --help and --version are answered before Qt starts, so that they need no display. Returns the
// exit status, or -1 when the program is to run.
int AnswerInformation(const CommandLine& line) {
  if (line.action == CommandLine::Action::kHelp) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (line.action == CommandLine::Action::kVersion) {
    std::printf("quillory %s\n", kVersion);
    return 0;
  }
  return -1;
}

std::vector<std::string> Arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace

int Main(int argc, char** argv) {
  // Before Qt takes out its own options (such as -platform) only the two questions count.
  if (const int status = AnswerInformation(ParseCommandLine(Arguments(argc, argv))); status >= 0) {
    return status;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillory"));
  QApplication::setApplicationVersion(QString::fromUtf8(kVersion));
  // Lets the desktop match the windows with the desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kApplicationId));
  // X11 panels show the icon each window carries.
  QApplication::setWindowIcon(ProgramIcon());

  const CommandLine line = ParseCommandLine(Arguments(argc, argv));
  if (line.action == CommandLine::Action::kWrong) {
    std::fprintf(stderr, "quillory: %s\n%s", line.error.c_str(), kUsage);
    return 2;
  }

  const booklet::DiskTextFiles files;
  platform::QtMessageBoxes messages;
  platform::Settings settings;
  platform::QtPrinter printer(&settings);
  platform::QtCommonDialog dialog(printer, messages);
  const platform::SystemClock clock;
  platform::QtPrintDialogs print_dialogs(printer);
  const windows::Services services{files, messages,  dialog,         printer,
                                   clock, DataDir(), &print_dialogs, &settings};

  windows::QuillorySetup window(services);
  window.show();
  // Once the window is up, so that a book that cannot be read is reported over it.
  if (!line.book.empty()) {
    QTimer::singleShot(0, &window, [&] { LoadBookAtStart(window, line.book); });
  }
  return QApplication::exec();
}

}  // namespace quillory::app
