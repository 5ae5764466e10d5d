// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "app/programsignals.h"
#include "app/project.h"
#include "booklet/linereader.h"
#include "platform/clock.h"
#include "platform/commandline.h"
#include "platform/standardoutput.h"
#include "platform/version.h"
#include "qt/chosenprinter.h"
#include "qt/qtcommondialog.h"
#include "qt/qtmessagebox.h"
#include "qt/qtprintdialogs.h"
#include "qt/qtprinter.h"
#include "qt/recentbooks.h"
#include "qt/settings.h"
#include "qt/translations.h"
#include "windows/quillorysetup.h"
#include "windows/services.h"

namespace quillory::app {

namespace {

// Qt's own options (QGuiApplication's, QApplication's and the X11 platform's), which Qt takes
// with one dash or with two: those that take the next argument as their value, those that stand
// alone, and those that carry their value after "=".
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title",   "visual"};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
constexpr std::string_view kQtOptionsWithEquals[] = {
    "style=", "stylesheet=", "qmljsdebugger=", "dialogs=", "fontengine=", "platform="};

// The option's name without its dashes, when it has one or two.
std::string_view OptionName(std::string_view arg) {
  if (arg.starts_with("--")) return arg.substr(2);
  if (arg.starts_with("-")) return arg.substr(1);
  return {};
}

// How many arguments a Qt option at `arg` takes, itself included; 0 when it is none of Qt's.
std::size_t QtOptionLength(std::string_view arg) {
  const std::string_view name = OptionName(arg);
  if (name.empty()) return 0;
  for (const std::string_view option : kQtOptionsWithValue) {
    if (name == option) return 2;
  }
  for (const std::string_view flag : kQtFlags) {
    if (name == flag) return 1;
  }
  for (const std::string_view option : kQtOptionsWithEquals) {
    if (name.starts_with(option)) return 1;
  }
  return 0;
}

// The program's own options; Qt's are passed over for Qt to take.
constexpr platform::Option<CommandLine> kOptions[] = {
    {platform::kHelpOption,
     [](CommandLine& line, const std::string&) {
       line.action = CommandLine::Action::kHelp;
       return true;
     }},
    {platform::kVersionOption,
     [](CommandLine& line, const std::string&) {
       line.action = CommandLine::Action::kVersion;
       return true;
     }},
};

constexpr platform::UsageForm kForms[] = {{"[FILE]"}};

std::vector<const platform::OptionDescription*> Descriptions() {
  return platform::Descriptions<CommandLine>(kOptions);
}

}  // namespace

std::string Usage() {
  return platform::Usage("quillory", kForms, Descriptions()) +
         "Lays out a plain text file as a folded booklet and prints it one sheet side at a time.\n"
         "FILE is loaded as the book at the start, as Load Text File would load it.\n"
         "\n" +
         platform::OptionList(Descriptions());
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  const platform::ParsedLine parsed = platform::ParseOptions<CommandLine>(
      kOptions, args, line, {.one_dash = true, .foreign = &QtOptionLength});
  if (parsed.answered) return line;
  line.qt_args = parsed.options_end;
  line.error = parsed.error;
  const std::vector<std::string>& files = parsed.operands;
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

QString DataDir() { return qt::DataDir(); }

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

// Writes `text` to standard output; false, saying why, when it cannot be written there.
bool WriteOut(std::string_view text) {
  std::string error;
  if (platform::WriteStandardOutput(text, &error)) return true;
  std::fprintf(stderr, "quillory: cannot write to standard output: %s\n", error.c_str());
  return false;
}

// --help and --version are answered before Qt starts, so that they need no display. Returns the
// exit status, or -1 when the program is to run.
int AnswerInformation(const CommandLine& line) {
  if (line.action == CommandLine::Action::kHelp) return WriteOut(Usage()) ? 0 : 1;
  if (line.action == CommandLine::Action::kVersion) {
    return WriteOut(std::string("quillory ") + kVersion + "\n") ? 0 : 1;
  }
  if (line.action == CommandLine::Action::kWrong) {
    std::fprintf(stderr, "quillory: %s\n%s", line.error.c_str(), Usage().c_str());
    return 2;
  }
  return -1;
}

std::vector<std::string> Arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

// Qt ends the program with an abort (and a core dump) when its platform cannot start, above all
// when there is no display to open. While the application starts, its messages are held back: at
// such an end only the program's own message is given, and it ends with 1; once it has started,
// the messages held go on as they came.
class StartWatch {
 public:
  StartWatch() {
    watch_ = this;
    previous_ = qInstallMessageHandler(&StartWatch::Handle);
  }
  ~StartWatch() {
    qInstallMessageHandler(previous_);
    watch_ = nullptr;
    for (const auto& [type, context, message] : held_) {
      const QMessageLogContext shown(context.file.c_str(), context.line, context.function.c_str(),
                                     context.category.c_str());
      if (previous_) {
        previous_(type, shown, message);
      } else {
        qt_message_output(type, shown, message);
      }
    }
  }
  StartWatch(const StartWatch&) = delete;
  StartWatch& operator=(const StartWatch&) = delete;

 private:
  struct Context {
    std::string file, function, category;
    int line;
  };
  struct Held {
    QtMsgType type;
    Context context;
    QString message;
  };

  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
      auto text = [](const char* s) { return std::string(s ? s : ""); };
      watch_->held_.push_back(
          {type,
           {text(context.file), text(context.function), text(context.category), context.line},
           message});
      return;
    }
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "quillory: the display cannot be opened (DISPLAY is %s%s%s).\n"
                 "Start Quillory in a desktop session, or set DISPLAY (or WAYLAND_DISPLAY) to a "
                 "display that is running.\n",
                 display && *display ? "\"" : "", display && *display ? display : "empty",
                 display && *display ? "\"" : "");
    // What the platform said about it, as the reason.
    for (const Held& held : watch_->held_) {
      if (held.context.category.starts_with("qt.qpa")) {
        std::fprintf(stderr, "  %s\n", held.message.toLocal8Bit().constData());
      }
    }
    std::fflush(stderr);
    std::_Exit(1);  // nothing has started that needs to be ended
  }

  static inline StartWatch* watch_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  std::vector<Held> held_;
};

}  // namespace

int Main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(Arguments(argc, argv));
  if (const int status = AnswerInformation(line); status >= 0) return status;

  // Qt sees the arguments before "--" only, so the files after it are never taken for options.
  int qt_argc = static_cast<int>(line.qt_args) + 1;
  std::optional<QApplication> started;
  {
    const StartWatch watch;
    started.emplace(qt_argc, argv);
  }
  // The first control that is built raises an accessibility event, and the first such event
  // connects to the session bus, the way in for screen readers: a wait of some milliseconds, more
  // where the bus has to be looked for. The connection is made on a thread of its own while the
  // window is built, so that the window finds it made instead of waiting for it. Left to run on
  // its own: the program never waits for it, not even to quit.
  std::thread([] { QDBusConnection::sessionBus(); }).detach();
  ProgramSignals program_signals;
  QApplication::setApplicationName(QStringLiteral("Quillory"));
  QApplication::setApplicationVersion(QString::fromUtf8(kVersion));
  // Lets the desktop match the windows with the desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kApplicationId));
  qt::InstallTranslations(DataDir() + QStringLiteral("/translations"));

  const booklet::DiskTextFiles files;
  qt::QtMessageBoxes messages;
  qt::Settings settings;
  qt::QtPrinter printer(&settings);
  qt::QtCommonDialog dialog(printer, messages);
  qt::RecentBooks recent(&settings, qt::RecentBooks::DesktopListPath());
  dialog.OfferRecentBooks(&recent);
  const platform::SystemClock clock;
  qt::QtPrintDialogs print_dialogs(printer);
  // The dialogs choose on Qt's printer; what the window prints into a PDF file is written on cairo.
  qt::ChosenPrinter chosen(printer);
  const windows::Services services{files,     messages,       dialog,    chosen, clock,
                                   DataDir(), &print_dialogs, &settings, &recent};

  windows::QuillorySetup window(services);
  window.show();
  // X11 panels show the icon each window carries. Finding and drawing it waits until the window
  // is up: it is not needed to show the window.
  QTimer::singleShot(0, &window, [] { QApplication::setWindowIcon(ProgramIcon()); });
  // Once the window is up, so that a book that cannot be read is reported over it.
  if (!line.book.empty()) {
    QTimer::singleShot(0, &window, [&] { LoadBookAtStart(window, line.book); });
  }
  const int status = QApplication::exec();
  program_signals.EndAsAsked();
  return status;
}

}  // namespace quillory::app
