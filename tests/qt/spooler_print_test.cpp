// SPDX-License-Identifier: GPL-3.0-or-later
// Prints through a real print spooler: a CUPS server of the test's own, on a free loopback port,
// with its configuration, spool and logs in a folder of the build tree. The machine's own spooler
// and printers are never asked.
#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/printjob.h"
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"
#include "qt/messagebox.h"
#include "qt/printfailuremessage.h"
#include "qt/qtcommondialog.h"
#include "qt/qtprintdialogs.h"
#include "qt/qtprinter.h"
#include "qt/settings.h"
#include "support/books.h"
#include "support/connectingthreads.h"
#include "support/pdfpages.h"
#include "support/qtpaths.h"
#include "support/silentproxy.h"
#include "support/tempfolder.h"
#include "support/watchdog.h"

namespace quillory::qt {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr char kQueue[] = "quillory-test";            // the default printer
constexpr char kClosedQueue[] = "quillory-closed";    // takes no jobs
constexpr char kStoppedQueue[] = "quillory-stopped";  // takes jobs and keeps them waiting
constexpr char kDuplexQueue[] = "quillory-duplex";    // prints both sides, once added
constexpr char kLetterQueue[] = "quillory-letter";    // Letter paper by default, once added
constexpr int kMostCopies = 100;                      // the server's MaxCopies
constexpr int kStartSeconds = 20;
constexpr int kJobSeconds = 20;

// A failure as the user reads it, for the test's own messages.
std::string Message(const booklet::PrintFailure& failure) {
  return PrintFailureMessage(failure, PrintTask::kPage).toStdString();
}

// How many of the connections that `proxy` kept silent on the calling thread made: the window's
// thread, which must never wait on a server that says nothing.
int SilentFromThisThread(const support::SilentAfterFirstProxy& proxy) {
  const std::vector<std::uint16_t> ports = proxy.client_ports();
  int from_here = 0;
  for (std::size_t i = 1; i < ports.size(); ++i) {
    const std::optional<std::thread::id> thread = support::ConnectingThread(ports[i]);
    if (!thread) ADD_FAILURE() << "no thread of this process connected from port " << ports[i];
    if (thread == std::this_thread::get_id()) ++from_here;
  }
  return from_here;
}

// Writes `text` into `path`; false when it cannot.
bool WriteFile(const QString& path, const QString& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(text.toUtf8()) == text.toUtf8().size();
}

// cupsd in the foreground, stopped when this object goes, or when the test process dies.
class LocalSpooler {
 public:
  ~LocalSpooler() { Stop(); }

  // Starts the server in a new folder under `parent`; false, with the reason, when it cannot.
  bool Start(const QString& cupsd, const QString& parent, std::string* error) {
    QDir().mkpath(parent);
    try {
      folder_ = std::make_unique<support::TempFolder>(QFile::encodeName(parent).toStdString());
    } catch (const std::system_error&) {
      *error = "cannot make a folder under " + parent.toStdString();
      return false;
    }
    const QString folder = support::QtPath(folder_->path());
    // The server hands jobs to programs that run as its own user, which must reach the spool.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::ExeOther);
    const QDir root(folder);
    for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log"}) root.mkpath(sub);
    if (!WriteFiles()) {
      *error = "cannot write the server's configuration under " + folder.toStdString();
      return false;
    }
    // Another program may take the free port first; a few tries get past that.
    for (int attempt = 0; attempt < 5; ++attempt) {
      const int port = FreePort();
      if (port == 0 || !WriteFile(Path("etc/cupsd.conf"), ServerConf(port))) break;
      if (Launch(cupsd, port)) return true;
      Stop();
    }
    *error = "the spooler did not start; its log:\n" + Log();
    return false;
  }

  // The address clients reach the server at.
  QString Address() const { return QString("127.0.0.1:%1").arg(port_); }

  // The documents of the jobs the server received.
  QStringList JobDocuments() const {
    QStringList paths;
    for (const QString& name : QDir(Path("spool")).entryList({"d*-*"}, QDir::Files, QDir::Name)) {
      paths << Path("spool/" + name);
    }
    return paths;
  }

  std::string Log() const {
    QFile log(Path("log/error_log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : "(no log)";
  }

 private:
  QString Path(const QString& relative) const { return support::QtPath(*folder_, relative); }

  static int FreePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
  }

  static QString ServerConf(int port) {
    return QString(R"(LogLevel info
Listen 127.0.0.1:%1
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
MaxCopies %2
PreserveJobFiles Yes
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)")
        .arg(port)
        .arg(kMostCopies);
  }

  // Everything the server reads or writes stays in the folder; the queues exist before it
  // starts. They have no driver, so the spooled document is the program's own PDF.
  bool WriteFiles() const {
    const QString files = QString(R"(ServerRoot %1/etc
RequestRoot %1/spool
TempDir %1/spool/tmp
CacheDir %1/cache
StateDir %1/state
ServerKeychain %1/state/ssl
Printcap %1/state/printcap
ErrorLog %1/log/error_log
AccessLog %1/log/access_log
PageLog %1/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice Yes
)")
                              .arg(support::QtPath(folder_->path()));
    const QString printers = QString(R"(<DefaultPrinter %1>
Info Test queue
DeviceURI file:///dev/null
State Idle
Accepting Yes
Shared No
</DefaultPrinter>
<Printer %2>
Info Test queue that takes no jobs
DeviceURI file:///dev/null
State Idle
Accepting No
Shared No
</Printer>
<Printer %3>
Info Test queue that is stopped, as cupsdisable leaves it
DeviceURI file:///dev/null
State Stopped
StateMessage out of toner
Reason paused
Accepting Yes
Shared No
</Printer>
)")
                                 .arg(kQueue, kClosedQueue, kStoppedQueue);
    return WriteFile(Path("etc/cups-files.conf"), files) &&
           WriteFile(Path("etc/printers.conf"), printers);
  }

  bool Launch(const QString& cupsd, int port) {
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    // A test that crashes must not leave its server behind.
    process_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_->start(cupsd, {"-f", "-c", Path("etc/cupsd.conf"), "-s", Path("etc/cups-files.conf")});
    if (!process_->waitForStarted(kStartSeconds * 1000)) return false;
    const QDeadlineTimer deadline(kStartSeconds * 1000);
    while (!deadline.hasExpired()) {
      if (process_->state() != QProcess::Running) return false;
      QTcpSocket socket;
      socket.connectToHost(QHostAddress::LocalHost, port);
      if (socket.waitForConnected(200)) {
        port_ = port;
        return true;
      }
      QThread::msleep(100);
    }
    return false;
  }

  void Stop() {
    if (!process_) return;
    if (process_->state() != QProcess::NotRunning) {
      process_->terminate();
      if (!process_->waitForFinished(10'000)) {
        process_->kill();
        process_->waitForFinished(5'000);
      }
    }
    process_.reset();
  }

  std::unique_ptr<support::TempFolder> folder_;
  std::unique_ptr<QProcess> process_;
  int port_ = 0;
};

class SpoolerPrintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
    if (cupsd.isEmpty()) {
      skip_reason_ = "cupsd is not installed (Debian package cups)";
      return;
    }
    spooler_ = std::make_unique<LocalSpooler>();
    if (!spooler_->Start(cupsd, QUILLORY_SPOOLER_DIR, &start_error_)) return;
    // Before anything in the process asks a spooler: the client library reads this once.
    setenv("CUPS_SERVER", spooler_->Address().toUtf8().constData(), 1);
  }

  static void TearDownTestSuite() { spooler_.reset(); }

  void SetUp() override {
    if (!skip_reason_.empty()) GTEST_SKIP() << skip_reason_;
    ASSERT_THAT(start_error_, IsEmpty());
  }

  static booklet::Spread FirstSpread() {
    static const booklet::Book book = support::BookOf("first row\r\nsecond row");
    return booklet::PagesShow(book, "1");
  }

  static bool Print(QtPrinter& printer, booklet::PrintFailure* failure) {
    return booklet::PrintSpread(printer, FirstSpread(), booklet::Encoding::kUtf8,
                                {booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize},
                                nullptr, failure);
  }

  // The names of the jobs the server holds, oldest first, as its print queue shows them.
  static std::vector<std::string> JobNames() {
    std::vector<std::string> names;
    const QStringList address = spooler_->Address().split(':');
    http_t* http = httpConnect2(address[0].toUtf8().constData(), address[1].toInt(), nullptr,
                                AF_INET, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (!http) return names;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "job-name");
    ipp_t* response = cupsDoRequest(http, request, "/");
    for (ipp_attribute_t* attr = ippFindAttribute(response, "job-name", IPP_TAG_NAME); attr;
         attr = ippFindNextAttribute(response, "job-name", IPP_TAG_NAME)) {
      names.emplace_back(ippGetString(attr, 0, nullptr));
    }
    ippDelete(response);
    httpClose(http);
    return names;
  }

  // Waits for the spooler to hold `count` job documents.
  static QStringList WaitForJobs(qsizetype count) {
    const QDeadlineTimer deadline(kJobSeconds * 1000);
    QStringList jobs = spooler_->JobDocuments();
    while (jobs.size() < count && !deadline.hasExpired()) {
      QThread::msleep(50);
      jobs = spooler_->JobDocuments();
    }
    return jobs;
  }

  // Adds the queue `name` with the printer description `ppd_text`.
  static bool AddQueue(const char* name, const QString& ppd_text) {
    const support::TempFolder dir;
    const QString ppd = support::QtPath(dir, "queue.ppd");
    if (!WriteFile(ppd, ppd_text)) return false;
    QProcess lpadmin;
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    lpadmin.start(
        QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/sbin"}),
        {"-h", spooler_->Address(), "-p", name, "-v", "file:///dev/null", "-P", ppd, "-E"});
    if (!lpadmin.waitForFinished(kJobSeconds * 1000) || lpadmin.exitCode() != 0) {
      ADD_FAILURE() << lpadmin.readAll().toStdString() << spooler_->Log();
      return false;
    }
    return true;
  }

  // Adds a queue whose paper is Letter unless a job asks for A4, as a printer set up in North
  // America is.
  static bool AddLetterQueue() {
    return AddQueue(kLetterQueue, R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QLETTER.PPD"
*Manufacturer: "Quillory"
*Product: "(Quillory Letter)"
*ModelName: "Quillory Letter"
*ShortNickName: "Quillory Letter"
*NickName: "Quillory Letter"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "18 18 594 774"
*ImageableArea A4/A4: "18 18 577 824"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
)ppd");
  }

  // Adds a queue that prints both sides (its description says so, as a duplex printer's does).
  static bool AddDuplexQueue() {
    return AddQueue(kDuplexQueue, R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QDUPLEX.PPD"
*Manufacturer: "Quillory"
*Product: "(Quillory Duplex)"
*ModelName: "Quillory Duplex"
*ShortNickName: "Quillory Duplex"
*NickName: "Quillory Duplex"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*OpenUI *Duplex/Two-Sided: PickOne
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
)ppd");
  }

  // The sides the newest job asks for, as the server tells them.
  static std::string NewestJobSides() { return NewestJobAttribute("sides"); }

  // An attribute of the newest job that has it, as the server tells it ("none" for no such job);
  // a number is given in digits.
  static std::string NewestJobAttribute(const char* attribute) {
    const QStringList address = spooler_->Address().split(':');
    http_t* http = httpConnect2(address[0].toUtf8().constData(), address[1].toInt(), nullptr,
                                AF_INET, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (!http) return std::string("no answer");
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    const char* wanted[] = {"job-id", attribute};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  wanted);
    ipp_t* response = cupsDoRequest(http, request, "/");
    int newest = 0;
    std::string value = "none";
    // Each job is a group of its own; its attributes come in no set order.
    int id = 0;
    std::string job_value;
    const auto end_of_job = [&] {
      if (id > newest && !job_value.empty()) {
        newest = id;
        value = job_value;
      }
      id = 0;
      job_value.clear();
    };
    for (ipp_attribute_t* attr = ippFirstAttribute(response); attr;
         attr = ippNextAttribute(response)) {
      const char* name = ippGetName(attr);
      if (name == nullptr) {
        end_of_job();
      } else if (std::string(name) == "job-id") {
        id = ippGetInteger(attr, 0);
      } else if (std::string(name) == attribute) {
        const char* text = ippGetString(attr, 0, nullptr);
        job_value = text ? std::string(text) : std::to_string(ippGetInteger(attr, 0));
      }
    }
    end_of_job();
    ippDelete(response);
    httpClose(http);
    return value;
  }

  static inline std::unique_ptr<LocalSpooler> spooler_;
  static inline std::string skip_reason_;
  static inline std::string start_error_;
};

TEST_F(SpoolerPrintTest, SheetSideReachesTheDefaultQueueAsOnePage) {
  QtPrinter printer;
  booklet::PrintFailure failure;
  QPrinter* system = printer.SystemPrinter(&failure);
  ASSERT_NE(system, nullptr) << Message(failure);
  EXPECT_EQ(system->printerName(), kQueue);
  const qsizetype jobs_before = spooler_->JobDocuments().size();
  ASSERT_TRUE(Print(printer, &failure)) << Message(failure) << "\n" << spooler_->Log();

  const QStringList jobs = WaitForJobs(jobs_before + 1);
  ASSERT_THAT(jobs, SizeIs(jobs_before + 1)) << spooler_->Log();
  const auto pages = pdf::ReadPdf(jobs.back());
  ASSERT_TRUE(pages) << jobs.back().toStdString() << " is no PDF";
  EXPECT_EQ(pages->page_count, 1);
  EXPECT_THAT(pdf::Words(*pages),
              ElementsAre("Page", "4", "Page", "1", "first", "row", "second", "row"));
}

// The printer dialog's lookups leave libcups's last error behind them (a queue without a driver
// has no PPD: "Not Found"). A job that the server took is printed all the same, under its name.
TEST_F(SpoolerPrintTest, ErrorLeftByAnEarlierRequestIsNoFailure) {
  QtPrinter printer;
  booklet::PrintFailure failure;
  ASSERT_NE(printer.SystemPrinter(&failure), nullptr) << Message(failure);
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               "ipp://localhost/printers/no-such-queue");
  ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
  ASSERT_EQ(cupsLastError(), IPP_STATUS_ERROR_NOT_FOUND);

  const qsizetype jobs_before = spooler_->JobDocuments().size();
  printer.SetDocumentName("book.txt, pages 4 and 1");
  ASSERT_TRUE(Print(printer, &failure)) << Message(failure) << "\n" << spooler_->Log();
  EXPECT_THAT(WaitForJobs(jobs_before + 1), SizeIs(jobs_before + 1));
  // Asked once: a second request could answer differently, and back() of nothing is no name.
  const std::vector<std::string> names = JobNames();
  ASSERT_THAT(names, ::testing::Not(IsEmpty()));
  EXPECT_EQ(names.back(), "book.txt, pages 4 and 1");
}

TEST_F(SpoolerPrintTest, QueueThatRefusesTheJobIsAFailure) {
  QtPrinter printer;
  booklet::PrintFailure failure;
  QPrinter* system = printer.SystemPrinter(&failure);
  ASSERT_NE(system, nullptr) << Message(failure);
  system->setPrinterName(kClosedQueue);
  const QStringList jobs_before = spooler_->JobDocuments();
  EXPECT_FALSE(Print(printer, &failure));
  EXPECT_EQ(failure.kind, booklet::PrintFailure::Kind::kQueueRefused);
  EXPECT_EQ(failure.device, kClosedQueue);
  EXPECT_EQ(spooler_->JobDocuments(), jobs_before);
}

class NoMessages final : public MessageBoxes {
 public:
  void Show(QWidget*, const QString& text, MessageStyle, const QString&) override {
    ADD_FAILURE() << text.toStdString();
  }
  int Ask(QWidget*, const QString& text, const QStringList&, int cancel, const QString&) override {
    ADD_FAILURE() << text.toStdString();
    return cancel;
  }
};

// Runs `answer` on the print dialog once it is up.
void WhenPrintDialog(std::function<void(QPrintDialog*)> answer) {
  auto* poll = new QTimer(QApplication::instance());
  QObject::connect(poll, &QTimer::timeout, poll, [=] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll->stop();
    poll->deleteLater();
    answer(dialog);
  });
  poll->start(10);
}

// Answers the printer dialog once it is up: notes the printer it shows, picks `pick`, and
// accepts or cancels.
void AnswerPrinterDialog(QString* shown_printer, const QString& pick, bool accept) {
  WhenPrintDialog([=](QPrintDialog* dialog) {
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    if (!printers) return dialog->reject();
    *shown_printer = printers->currentText();
    printers->setCurrentIndex(printers->findText(pick));
    accept ? dialog->accept() : dialog->reject();
  });
}

// Reopened, Printer Setup shows the printer chosen last; a cancel keeps it for the next print.
TEST_F(SpoolerPrintTest, PrinterSetupShowsTheChosenPrinterAndACancelKeepsIt) {
  QtPrinter printer;
  NoMessages messages;
  QtCommonDialog dialog(printer, messages);
  QString shown;
  AnswerPrinterDialog(&shown, kClosedQueue, true);
  dialog.ShowPrinter(nullptr, {});
  EXPECT_EQ(shown, kQueue);  // the default printer at first

  AnswerPrinterDialog(&shown, kQueue, false);
  dialog.ShowPrinter(nullptr, {});
  EXPECT_EQ(shown, kClosedQueue);
  // With a book loaded the dialog proposes its PDF name, and still shows the printer chosen.
  const support::TempFolder dir;
  AnswerPrinterDialog(&shown, kQueue, false);
  dialog.ShowPrinter(nullptr, QFile::encodeName(support::QtPath(dir, "tale.txt")).toStdString());
  EXPECT_EQ(shown, kClosedQueue);

  booklet::PrintFailure failure;
  EXPECT_FALSE(Print(printer, &failure));
  EXPECT_EQ(failure.kind, booklet::PrintFailure::Kind::kQueueRefused);
  EXPECT_EQ(failure.device, kClosedQueue);
}

// Reopened after Print to File was chosen, Printer Setup shows Print to File with its file, not
// the queue Qt would pick by name, on which OK would turn the next print onto paper.
TEST_F(SpoolerPrintTest, PrinterSetupReopensOnThePdfFileChosen) {
  QtPrinter printer;
  NoMessages messages;
  QtCommonDialog dialog(printer, messages);
  const support::TempFolder dir;
  const std::string book = QFile::encodeName(support::QtPath(dir, "tale.txt")).toStdString();
  QString shown;
  AnswerPrinterDialog(&shown, QStringLiteral("Print to File (PDF)"), true);
  dialog.ShowPrinter(nullptr, book);
  ASSERT_TRUE(printer.PrintsToPdf());

  QString file_shown;
  WhenPrintDialog([&](QPrintDialog* shown_dialog) {
    auto* printers = shown_dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    shown = printers ? printers->currentText() : QString();
    auto* file = shown_dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    file_shown = file ? file->text() : QString();
    shown_dialog->accept();
  });
  dialog.ShowPrinter(nullptr, book);
  EXPECT_EQ(shown, QStringLiteral("Print to File (PDF)"));
  EXPECT_EQ(file_shown, support::QtPath(dir, "tale.pdf"));
  EXPECT_TRUE(printer.PrintsToPdf());
  EXPECT_EQ(printer.PdfPath(), support::QtPath(dir, "tale.pdf"));
}

// The printer chosen in Printer Setup is the one the next run prints on; one that is gone by then
// is forgotten without a word, and the default printer taken.
TEST_F(SpoolerPrintTest, ChosenPrinterIsRememberedUntilItIsGone) {
  const support::TempFolder folder;
  Settings settings(support::QtPath(folder, QStringLiteral("quillory.conf")));
  {
    QtPrinter printer(&settings);
    NoMessages messages;
    QtCommonDialog dialog(printer, messages);
    QString shown;
    AnswerPrinterDialog(&shown, kClosedQueue, true);
    dialog.ShowPrinter(nullptr, {});
  }
  EXPECT_EQ(settings.Recall(choices::kPrinterName), QString::fromLatin1(kClosedQueue));
  {
    QtPrinter next_run(&settings);
    booklet::PrintFailure failure;
    QPrinter* system = next_run.SystemPrinter(&failure);
    ASSERT_NE(system, nullptr) << Message(failure);
    EXPECT_EQ(system->printerName(), kClosedQueue);
  }

  settings.Remember(choices::kPrinterName, QStringLiteral("quillory-removed"));
  QtPrinter after_removal(&settings);
  booklet::PrintFailure failure;
  QPrinter* system = after_removal.SystemPrinter(&failure);
  ASSERT_NE(system, nullptr) << Message(failure);
  EXPECT_EQ(system->printerName(), kQueue);
  EXPECT_EQ(settings.Recall(choices::kPrinterName), std::nullopt);
}

// Points the client library at another server address while it lives.
class ServerAddress {
 public:
  explicit ServerAddress(const QString& address) : before_(qgetenv("CUPS_SERVER")) {
    setenv("CUPS_SERVER", address.toUtf8().constData(), 1);
    cupsSetServer(nullptr);  // the library reads the variable again
  }
  ~ServerAddress() {
    setenv("CUPS_SERVER", before_.constData(), 1);
    cupsSetServer(nullptr);
  }

 private:
  QByteArray before_;
};

// A server that stopped, or one that takes connections and never answers (a loopback socket that
// accepts and stays silent): the print says which of the two, naming the server, within a few
// seconds, whether the printer was looked up while the server still answered or not.
TEST_F(SpoolerPrintTest, ServerThatCannotBeReachedIsSaidSo) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  QTcpServer probe;  // a port that nobody listens on once it is closed
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const QString stopped = QString("127.0.0.1:%1").arg(probe.serverPort());
  probe.close();

  const struct {
    QString address;
    booklet::PrintFailure::Kind kind;
  } servers[] = {
      {stopped, booklet::PrintFailure::Kind::kServerRefused},
      {QString("127.0.0.1:%1").arg(silent.serverPort()),
       booklet::PrintFailure::Kind::kServerSilent},
  };
  for (const auto& server : servers) {
    for (const bool looked_up_before : {true, false}) {
      SCOPED_TRACE(server.address.toStdString() + (looked_up_before ? ", looked up before" : ""));
      QtPrinter printer;
      booklet::PrintFailure failure;
      if (looked_up_before) {
        ASSERT_NE(printer.SystemPrinter(&failure), nullptr) << Message(failure);
      }
      const QStringList jobs_before = spooler_->JobDocuments();
      const ServerAddress gone(server.address);
      EXPECT_FALSE(Print(printer, &failure));
      EXPECT_EQ(failure.kind, server.kind) << Message(failure);
      EXPECT_EQ(failure.server, server.address.toStdString());
      EXPECT_EQ(spooler_->JobDocuments(), jobs_before);
    }
  }
}

// A print server that answers the program's first question and then says nothing (a loopback proxy
// in front of the real one): printing says so within the bounded waits, and the window goes on
// painting meanwhile: its thread never asks the silent server, and runs its timers while another
// waits on it. Looked up before, the printer got the document as far as the silent server,
// which may or may not print it; otherwise the lookup itself found the server silent.
TEST_F(SpoolerPrintTest, ServerThatFallsSilentAfterTheCheckHoldsNothingForMinutes) {
  for (const bool looked_up_before : {true, false}) {
    SCOPED_TRACE(looked_up_before ? "looked up before" : "not looked up before");
    QtPrinter printer;
    if (looked_up_before) {
      ASSERT_NE(printer.SystemPrinter(nullptr), nullptr);
    }
    support::SilentAfterFirstProxy proxy(
        static_cast<std::uint16_t>(spooler_->Address().section(':', 1).toInt()));
    ASSERT_NE(proxy.port(), 0);
    const ServerAddress silent(QString("127.0.0.1:%1").arg(proxy.port()));
    // How often the event loop ran a timer while a connection waited on the silent server.
    int ticks_in_silence = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
      if (proxy.silent_open() > 0) ++ticks_in_silence;
    });
    tick.start(20);
    QElapsedTimer whole;
    whole.start();
    booklet::PrintFailure failure;
    const QStringList jobs_before = spooler_->JobDocuments();
    EXPECT_FALSE(Print(printer, &failure));
    EXPECT_GE(proxy.connections(), 2);  // it did answer the first
    EXPECT_EQ(failure.kind, looked_up_before ? booklet::PrintFailure::Kind::kServerLost
                                             : booklet::PrintFailure::Kind::kServerSilent)
        << Message(failure);
    EXPECT_EQ(failure.server, QString("127.0.0.1:%1").arg(proxy.port()).toStdString());
    EXPECT_LT(whole.elapsed(), 60'000);
    EXPECT_EQ(SilentFromThisThread(proxy), 0);
    EXPECT_GT(ticks_in_silence, 1);
    EXPECT_EQ(spooler_->JobDocuments(), jobs_before);
  }
  // Once the server is reachable again, the lookup given up ends, and printers are found again.
  QElapsedTimer back;
  back.start();
  bool found = false;
  while (!(found = QtPrinter().SystemPrinter(nullptr) != nullptr) && back.elapsed() < 60'000) {
    QThread::msleep(100);
  }
  EXPECT_TRUE(found);
}

// The queue's state is asked before a print: a stopped queue holds the document, one that takes no
// jobs refuses it, and the default queue prints at once. A page sent to the stopped queue is taken
// and waits there, and the printer says so.
TEST_F(SpoolerPrintTest, StoppedQueueIsNamedBeforeAndTheDocumentWaitsInIt) {
  QtPrinter printer;
  QPrinter* system = printer.SystemPrinter(nullptr);
  ASSERT_NE(system, nullptr);
  const struct {
    const char* queue;
    std::optional<booklet::QueueHold::Kind> kind;
    const char* reason;
  } queues[] = {
      {kQueue, std::nullopt, ""},
      {kClosedQueue, booklet::QueueHold::Kind::kRejecting, ""},
      {kStoppedQueue, booklet::QueueHold::Kind::kStopped, "out of toner"},
  };
  for (const auto& q : queues) {
    SCOPED_TRACE(q.queue);
    system->setPrinterName(q.queue);
    const std::optional<booklet::QueueHold> hold = printer.CheckQueue();
    ASSERT_EQ(hold.has_value(), q.kind.has_value());
    if (!hold) continue;
    EXPECT_EQ(hold->kind, *q.kind);
    EXPECT_EQ(hold->printer, q.queue);
    EXPECT_EQ(hold->reason, q.reason);
  }

  system->setPrinterName(kStoppedQueue);
  printer.SetDocumentName("book.txt, waiting");
  booklet::PrintFailure failure;
  ASSERT_TRUE(Print(printer, &failure)) << Message(failure) << spooler_->Log();
  const std::optional<booklet::QueueHold> waiting = printer.DocumentWaiting();
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->kind, booklet::QueueHold::Kind::kStopped);
  EXPECT_EQ(QueueHoldMessage(*waiting, PrintTask::kPage, true).toStdString(),
            "The printer \"quillory-stopped\" is stopped (out of toner): the page went to its "
            "queue and will wait there until the printer is started.");

  // On a queue that prints, nothing waits.
  system->setPrinterName(kQueue);
  ASSERT_TRUE(Print(printer, &failure)) << Message(failure);
  EXPECT_FALSE(printer.DocumentWaiting());
}

// booklet-print says the same on standard error: exit 0 when the page waits in a stopped queue,
// 1 when the queue refuses it.
TEST_F(SpoolerPrintTest, ToolSaysTheQueueIsStoppedOrRefusesTheJob) {
  const support::TempFolder dir;
  const QString book = support::QtPath(dir, "book.txt");
  ASSERT_TRUE(WriteFile(book, "first row\r\n"));
  const struct {
    const char* queue;
    int exit_code;
    const char* message;
  } cases[] = {
      {kStoppedQueue, 0,
       "booklet-print: The printer \"quillory-stopped\" is stopped (out of toner): the page will "
       "wait in its queue until the printer is started.\n"},
      {kClosedQueue, 1,
       "booklet-print: The page was not printed: the printer \"quillory-closed\" is not "
       "accepting jobs."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queue);
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", spooler_->Address());
    env.insert("PRINTER", c.queue);  // the default printer for this run
    tool.setProcessEnvironment(env);
    tool.start(BOOKLET_PRINT, {book, "1"});
    ASSERT_TRUE(tool.waitForFinished(60'000));
    EXPECT_EQ(tool.exitCode(), c.exit_code);
    EXPECT_THAT(tool.readAllStandardError().toStdString(), HasSubstr(c.message));
  }
}

// booklet-print on that server gives up within its bounded waits too, and says why.
TEST_F(SpoolerPrintTest, ToolOnAServerThatFallsSilentGivesUpInTime) {
  support::SilentAfterFirstProxy proxy(
      static_cast<std::uint16_t>(spooler_->Address().section(':', 1).toInt()));
  ASSERT_NE(proxy.port(), 0);
  const support::TempFolder dir;
  const QString book = support::QtPath(dir, "book.txt");
  ASSERT_TRUE(WriteFile(book, "first row\r\n"));
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CUPS_SERVER", QString("127.0.0.1:%1").arg(proxy.port()));
  tool.setProcessEnvironment(env);
  tool.start(BOOKLET_PRINT, {book, "1"});
  ASSERT_TRUE(tool.waitForFinished(60'000)) << "still waiting after a minute";
  EXPECT_EQ(tool.exitCode(), 1);
  EXPECT_THAT(tool.readAllStandardError().toStdString(), HasSubstr("did not answer within"));
}

// The whole booklet as Print Booklet sends it: one job of T/2 pages, every sheet side in order,
// on a queue that prints both sides (its description says so, as a duplex printer's does), with
// the job asking for both sides turned on the short edge; the fronts alone as a one-sided job; and
// a job dropped part way held and cancelled, so that none of it prints.
TEST_F(SpoolerPrintTest, BookletIsOneJobOfEverySideOnBothSidesOfThePaper) {
  ASSERT_TRUE(AddDuplexQueue());

  const booklet::Book book =
      support::BookOf("first\r\n#NP\r\nsecond\r\n#NP\r\nthird\r\n#NP\r\nfourth\r\n#NP\r\nfifth");
  ASSERT_EQ(booklet::PageTotal(book), 8);
  const booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};

  QtPrinter printer;
  booklet::PrintFailure failure;
  QPrinter* system = printer.SystemPrinter(&failure);
  ASSERT_NE(system, nullptr) << Message(failure);
  system->setPrinterName(kDuplexQueue);
  EXPECT_EQ(QtPrintDialogs(printer).PrintsBothSides(nullptr), true);
  const struct {
    booklet::BookletJob job;
    QPrinter::DuplexMode duplex;
    std::vector<std::string> headers;  // the page numbers of each page in turn
    const char* sides;
  } jobs[] = {
      {{},
       QPrinter::DuplexShortSide,
       {"8", "1", "2", "7", "6", "3", "4", "5"},
       "two-sided-short-edge"},
      {{booklet::BookletSides::kFronts}, QPrinter::DuplexNone, {"8", "1", "6", "3"}, "one-sided"},
  };
  for (const auto& j : jobs) {
    system->setDuplex(j.duplex);
    printer.SetDocumentName(booklet::BookletDocumentName("book.txt", j.job));
    const qsizetype before = spooler_->JobDocuments().size();
    ASSERT_EQ(booklet::PrintBooklet(printer, book, j.job, settings, nullptr, &failure),
              booklet::BookletStatus::kPrinted)
        << Message(failure) << "\n"
        << spooler_->Log();
    const QStringList documents = WaitForJobs(before + 1);
    ASSERT_THAT(documents, SizeIs(before + 1)) << spooler_->Log();
    const auto pages = pdf::WordsOfEveryPage(documents.back());
    ASSERT_TRUE(pages);
    std::vector<std::string> headers;  // the page numbers: the text has no digits
    for (const auto& words : *pages) {
      for (const std::string& word : words) {
        if (word.find_first_not_of("0123456789") == std::string::npos) headers.push_back(word);
      }
    }
    EXPECT_EQ(headers, j.headers);
    EXPECT_EQ(NewestJobSides(), j.sides);
    const std::vector<std::string> names = JobNames();
    ASSERT_THAT(names, ::testing::Not(IsEmpty()));
    EXPECT_EQ(names.back(), booklet::BookletDocumentName("book.txt", j.job));
  }

  // Dropped after two of four sides: the job the server got is held, then cancelled.
  printer.SetDocumentName("book.txt, dropped");
  EXPECT_EQ(booklet::PrintBooklet(
                printer, book, {}, settings,
                [](std::int64_t done, std::int64_t) { return done < 2; }, nullptr),
            booklet::BookletStatus::kCancelled);
  cups_job_t* held = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &held, kDuplexQueue, 0, CUPS_WHICHJOBS_ALL);
  int dropped = 0;
  for (int i = 0; i < count; ++i) {
    if (held[i].title != nullptr && std::string(held[i].title) == "book.txt, dropped") {
      ++dropped;
      EXPECT_EQ(held[i].state, IPP_JSTATE_CANCELED);
    }
  }
  cupsFreeJobs(count, held);
  EXPECT_LE(dropped, 1);
}

// A booklet whose backs are drawn turned asks for both sides on the long edge, through the job's
// ticket as Print Booklet makes it and from booklet-print --turn-backs; without the turn, on the
// short edge as always.
TEST_F(SpoolerPrintTest, TurnedBacksAskForBothSidesOnTheLongEdge) {
  ASSERT_TRUE(AddDuplexQueue());
  const booklet::Book book =
      support::BookOf("first\r\n#NP\r\nsecond\r\n#NP\r\nthird\r\n#NP\r\nfourth\r\n#NP\r\nfifth");
  QtPrinter printer;
  booklet::PrintFailure failure;
  QPrinter* system = printer.SystemPrinter(&failure);
  ASSERT_NE(system, nullptr) << Message(failure);
  system->setPrinterName(kDuplexQueue);
  for (const bool turn : {true, false}) {
    booklet::PrintSettings settings{booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize};
    settings.layout.turn_backs = turn;
    const qsizetype before = spooler_->JobDocuments().size();
    ASSERT_EQ(booklet::PrintBookletJob(printer,
                                       {"book.txt, booklet", booklet::BothSides(settings.layout)},
                                       book, {}, settings, nullptr, &failure),
              booklet::JobOutcome::kPrinted)
        << Message(failure) << "\n"
        << spooler_->Log();
    ASSERT_THAT(WaitForJobs(before + 1), SizeIs(before + 1)) << spooler_->Log();
    EXPECT_EQ(NewestJobSides(), turn ? "two-sided-long-edge" : "two-sided-short-edge");
  }

  // booklet-print --booklet --turn-backs likewise.
  const support::TempFolder dir;
  const QString path = support::QtPath(dir, "book.txt");
  ASSERT_TRUE(WriteFile(path, "first\r\n#NP\r\nsecond\r\n"));
  for (const bool turn : {true, false}) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", spooler_->Address());
    env.insert("PRINTER", kDuplexQueue);
    tool.setProcessEnvironment(env);
    QStringList args{path, "--booklet"};
    if (turn) args << "--turn-backs";
    const qsizetype before = spooler_->JobDocuments().size();
    tool.start(BOOKLET_PRINT, args);
    ASSERT_TRUE(tool.waitForFinished(60'000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    ASSERT_THAT(WaitForJobs(before + 1), SizeIs(before + 1)) << spooler_->Log();
    EXPECT_EQ(NewestJobSides(), turn ? "two-sided-long-edge" : "two-sided-short-edge");
  }
}

// Picks `printer` in the print dialog's list; false when it is not there.
bool PickPrinter(QPrintDialog* dialog, const QString& printer) {
  auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
  if (!printers) return false;
  const int index = printer.isEmpty() ? printers->count() - 1 : printers->findText(printer);
  if (index < 0) return false;
  printers->setCurrentIndex(index);
  return true;
}

booklet::Book EightPages() {
  return support::BookOf("first\r\n#NP\r\nsecond\r\n#NP\r\nthird\r\n#NP\r\nfourth\r\n#NP\r\nfifth");
}

// Print Booklet into a PDF file, then again onto a printer that prints both sides: the dialog
// opens on the file chosen last, and the user picks the two-sided printer. Both Sides was chosen
// each time, so the dialog shows two-sided on the short edge once that printer is picked, and the
// job asks the server for it.
TEST_F(SpoolerPrintTest, AfterABookletIntoAPdfTheNextOnePrintsOnBothSides) {
  ASSERT_TRUE(AddDuplexQueue());
  const support::TempFolder dir;
  const QString book_path = support::QtPath(dir, "tale.txt");
  const QString pdf = support::QtPath(dir, "tale.pdf");
  const booklet::Book book = EightPages();
  const booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};
  QtPrinter printer;
  QtPrintDialogs dialogs(printer);
  const auto print = [&](const char* name) {
    EXPECT_EQ(booklet::PrintBookletJob(printer, {name}, book, {}, settings, nullptr, nullptr),
              booklet::JobOutcome::kPrinted)
        << spooler_->Log();
  };

  QString proposed;
  WhenPrintDialog([&](QPrintDialog* dialog) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
      proposed = name->text();
    }
    EXPECT_TRUE(PickPrinter(dialog, QString()));  // Print to File (PDF), the last
    dialog->accept();
  });
  const std::optional<PrintChoice> into_file = dialogs.ChoosePrinter(nullptr, {true, 4, book_path});
  ASSERT_TRUE(into_file);
  EXPECT_EQ(proposed, pdf);  // the book's name, in the book's folder
  EXPECT_TRUE(into_file->to_file);
  EXPECT_EQ(into_file->file, pdf);
  print("tale.txt, booklet");
  dialogs.RestoreSides();
  EXPECT_TRUE(QFileInfo::exists(pdf));

  QString shown_first;
  bool short_edge_shown = false;
  WhenPrintDialog([&](QPrintDialog* dialog) {
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    shown_first = printers ? printers->currentText() : QString();
    EXPECT_TRUE(PickPrinter(dialog, kDuplexQueue));
    auto* short_edge = dialog->findChild<QRadioButton*>(QStringLiteral("duplexShort"));
    short_edge_shown = short_edge && short_edge->isChecked();
    dialog->accept();
  });
  const std::optional<PrintChoice> on_paper = dialogs.ChoosePrinter(nullptr, {true, 4, book_path});
  ASSERT_TRUE(on_paper);
  EXPECT_EQ(shown_first, QStringLiteral("Print to File (PDF)"));
  EXPECT_TRUE(short_edge_shown);
  EXPECT_FALSE(on_paper->to_file);
  EXPECT_EQ(on_paper->printer, kDuplexQueue);
  EXPECT_TRUE(on_paper->can_print_both_sides);
  EXPECT_EQ(on_paper->sides, PrintChoice::Sides::kShortEdge);
  const qsizetype before = spooler_->JobDocuments().size();
  print("tale.txt, booklet");
  EXPECT_THAT(WaitForJobs(before + 1), SizeIs(before + 1));
  EXPECT_EQ(NewestJobSides(), "two-sided-short-edge");
  dialogs.RestoreSides();
}

// What the dialog tells about the sides: whether the printer can print both, and how the user left
// the dialog set, so that Print Booklet can say so before it sends anything.
TEST_F(SpoolerPrintTest, PrintDialogTellsWhetherThePrinterWillPrintBothSides) {
  ASSERT_TRUE(AddDuplexQueue());
  const struct {
    const char* queue;
    const char* sides_button;  // clicked by the user; nullptr for none
    bool can;
    PrintChoice::Sides sides;
  } cases[] = {
      {kQueue, nullptr, false, PrintChoice::Sides::kOne},
      {kDuplexQueue, nullptr, true, PrintChoice::Sides::kShortEdge},
      {kDuplexQueue, "noDuplex", true, PrintChoice::Sides::kOne},
      {kDuplexQueue, "duplexLong", true, PrintChoice::Sides::kLongEdge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.queue) + " " + (c.sides_button ? c.sides_button : "as preset"));
    QtPrinter printer;
    QtPrintDialogs dialogs(printer);
    WhenPrintDialog([&](QPrintDialog* dialog) {
      EXPECT_TRUE(PickPrinter(dialog, c.queue));
      if (c.sides_button) {
        auto* button = dialog->findChild<QRadioButton*>(QString::fromLatin1(c.sides_button));
        EXPECT_NE(button, nullptr);
        if (button) button->click();
      }
      dialog->accept();
    });
    const std::optional<PrintChoice> choice = dialogs.ChoosePrinter(nullptr, {true, 4, QString()});
    dialogs.RestoreSides();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->printer, c.queue);
    EXPECT_EQ(choice->can_print_both_sides, c.can);
    EXPECT_EQ(choice->sides, c.sides);
  }
}

// The dialog's Page Set would print one side of some sheets and the other of others: it comes back
// in the choice, for the booklet to refuse, and is taken off the printer's job options, so that no
// job is sent with it.
TEST_F(SpoolerPrintTest, PageSetOfThePrintDialogComesBackAndIsNotLeftOnThePrinter) {
  ASSERT_TRUE(AddDuplexQueue());
  const struct {
    int index;  // in the dialog's Page Set: all, odd, even
    PrintChoice::PageSet set;
  } cases[] = {{0, PrintChoice::PageSet::kAll},
               {1, PrintChoice::PageSet::kOdd},
               {2, PrintChoice::PageSet::kEven}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    QtPrinter printer;
    QtPrintDialogs dialogs(printer);
    WhenPrintDialog([&](QPrintDialog* dialog) {
      EXPECT_TRUE(PickPrinter(dialog, kDuplexQueue));
      auto* page_set = dialog->findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
      EXPECT_NE(page_set, nullptr) << "a Qt that renames its Page Set control";
      if (page_set) {
        EXPECT_TRUE(page_set->isEnabled());
        page_set->setCurrentIndex(c.index);
      }
      dialog->accept();
    });
    const std::optional<PrintChoice> choice = dialogs.ChoosePrinter(nullptr, {true, 4, QString()});
    dialogs.RestoreSides();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->page_set, c.set);
    QPrinter* system = printer.SystemPrinter(nullptr);
    ASSERT_NE(system, nullptr);
    const QStringList options =
        system->printEngine()
            ->property(QPrintEngine::PrintEnginePropertyKey(kCupsOptionsProperty))
            .toStringList();
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
      if (options[i] == QLatin1String("page-set")) {
        EXPECT_EQ(options[i + 1], QLatin1String("all"));
      }
    }
  }
}

// A proposed PDF name that the user did not take is not left on a printer that prints on paper:
// there the name would send the job into a file.
TEST_F(SpoolerPrintTest, ProposedPdfNameIsNotLeftOnThePrinter) {
  QtPrinter printer;
  QPrinter* system = printer.SystemPrinter(nullptr);
  ASSERT_NE(system, nullptr);
  ProposePdfFile(*system, QStringLiteral("/books/tale.pdf"));
  EXPECT_EQ(system->outputFormat(), QPrinter::NativeFormat);
  EXPECT_EQ(system->outputFileName(), QStringLiteral("/books/tale.pdf"));
  DropUntakenPdfFile(*system);
  EXPECT_TRUE(system->outputFileName().isEmpty());
  EXPECT_EQ(system->outputFormat(), QPrinter::NativeFormat);
}

// Qt keeps a job's options in a print engine property of no public name; the program holds a
// dropped document's job through it. The options set there reach the server with the job.
TEST_F(SpoolerPrintTest, JobOptionsReachTheServerThroughTheEngineProperty) {
  QtPrinter printer;
  QPrinter* system = printer.SystemPrinter(nullptr);
  ASSERT_NE(system, nullptr);
  const auto key = QPrintEngine::PrintEnginePropertyKey(kCupsOptionsProperty);
  system->printEngine()->setProperty(
      key, QStringList{QStringLiteral("job-hold-until"), QStringLiteral("indefinite")});
  EXPECT_EQ(system->printEngine()->property(key).toStringList(),
            QStringList({QStringLiteral("job-hold-until"), QStringLiteral("indefinite")}));
  QPainter painter;
  system->setDocName(QStringLiteral("held by its options"));
  ASSERT_TRUE(painter.begin(system));
  painter.drawText(100, 100, QStringLiteral("held"));
  ASSERT_TRUE(painter.end());
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, CUPS_WHICHJOBS_ACTIVE);
  int held = 0;
  for (int i = 0; i < count; ++i) {
    if (jobs[i].title != nullptr && std::string(jobs[i].title) == "held by its options") {
      EXPECT_EQ(jobs[i].state, IPP_JSTATE_HELD);
      ++held;
      cupsCancelJob2(CUPS_HTTP_DEFAULT, kQueue, jobs[i].id, 1);
    }
  }
  cupsFreeJobs(count, jobs);
  EXPECT_EQ(held, 1) << "a Qt that keeps the job options elsewhere prints what it should hold";
  system->printEngine()->setProperty(key, QStringList());
}

// What the window went through in a call on a print server that answered an earlier question and
// then fell silent: how often its event loop ran a timer while a connection waited on the silent
// server, and how many of the connections the server kept silent on the window's thread made. A
// call that hangs fails the test instead of the suite. Neither depends on the machine's speed: on
// a busy machine the timers run late, but they run.
struct WindowWait {
  int ticks_in_silence = 0;
  int silent_from_window = 0;
};

// Longer than any bounded wait, far shorter than Qt's own waits on a silent server.
constexpr std::chrono::seconds kHangSeconds(60);

// A proxy in front of the test's server that passed its first connection on, and is silent on
// every later one; while it lives the client library asks it instead of the server.
class FallenSilent {
 public:
  explicit FallenSilent(const QString& server)
      : proxy_(static_cast<std::uint16_t>(server.section(':', 1).toInt())) {
    EXPECT_NE(proxy_.port(), 0);
    // The answered question: a connection that the proxy passes on and that then ends.
    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, proxy_.port());
    EXPECT_TRUE(first.waitForConnected(5'000));
    first.disconnectFromHost();
    const QDeadlineTimer deadline(5'000);
    while (proxy_.connections() < 1 && !deadline.hasExpired()) QThread::msleep(10);
    address_ = QString("127.0.0.1:%1").arg(proxy_.port());
    silent_.emplace(address_);
  }

  const QString& address() const { return address_; }
  int connections() const { return proxy_.connections(); }
  const support::SilentAfterFirstProxy& proxy() const { return proxy_; }

 private:
  support::SilentAfterFirstProxy proxy_;
  QString address_;
  std::optional<ServerAddress> silent_;
};

WindowWait TimeInTheWindow(const std::string& what, const support::SilentAfterFirstProxy& proxy,
                           const std::function<void()>& call) {
  const support::Watchdog watchdog(kHangSeconds, what);
  WindowWait wait;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
    if (proxy.silent_open() > 0) ++wait.ticks_in_silence;
  });
  tick.start(20);
  call();
  wait.silent_from_window = SilentFromThisThread(proxy);
  return wait;
}

// Writes down each message instead of showing it.
class SaidMessages final : public MessageBoxes {
 public:
  void Show(QWidget*, const QString& text, MessageStyle, const QString&) override {
    said.push_back(text.toStdString());
  }
  int Ask(QWidget*, const QString& text, const QStringList&, int cancel, const QString&) override {
    said.push_back(text.toStdString());
    return cancel;
  }
  std::vector<std::string> said;
};

// Qt's print dialogs, and the question whether the printer prints both sides, ask the print server
// on the window's thread, where a server that answered the program's check and then fell silent
// held the window for minutes. Each is asked on a thread of its own first: the window goes on, and
// after the bounded wait (not Qt's own, which the watchdog's minute outlasts) the user is told the
// server did not answer, with no dialog shown.
TEST_F(SpoolerPrintTest, PrintDialogsOnAServerThatFellSilentStayShutAndSaySo) {
  const support::TempFolder dir;
  const QString book = support::QtPath(dir, "tale.txt");
  const struct {
    const char* name;
    // What the user is told, from the call that was to show the dialog or ask the printer.
    std::function<std::string(QtPrinter&)> call;
    const char* told;  // its first sentence, %1 the server
  } paths[] = {
      {"whether the printer prints both sides",
       [](QtPrinter& printer) {
         booklet::PrintFailure failure;
         const std::optional<bool> both = QtPrintDialogs(printer).PrintsBothSides(&failure);
         return both ? std::string("it told") : Message(failure);
       },
       "The page was not printed: the print server %1 did not answer within 10 seconds."},
      {"Print Booklet's print dialog",
       [&](QtPrinter& printer) {
         QtPrintDialogs dialogs(printer);
         const std::optional<PrintChoice> choice = dialogs.ChoosePrinter(nullptr, {true, 4, book});
         dialogs.RestoreSides();
         return choice && choice->failure ? Message(*choice->failure) : std::string("no failure");
       },
       "The page was not printed: the print server %1 did not answer within 10 seconds."},
      {"Printer Setup",
       [&](QtPrinter& printer) {
         SaidMessages messages;
         QtCommonDialog(printer, messages)
             .ShowPrinter(nullptr, QFile::encodeName(book).toStdString());
         EXPECT_EQ(messages.said.size(), 1u);
         return messages.said.empty() ? std::string("nothing said") : messages.said.back();
       },
       "The printer cannot be set up: the print server %1 did not answer within 10 seconds."},
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    QtPrinter printer;
    QPrinter* system = printer.SystemPrinter(nullptr);
    ASSERT_NE(system, nullptr);
    system->setPrinterName(kClosedQueue);
    auto* dialog_shown = new QTimer(QApplication::instance());
    QObject::connect(dialog_shown, &QTimer::timeout, dialog_shown, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "a dialog came up";
        dialog->reject();
      }
    });
    dialog_shown->start(10);
    std::string told;
    {
      const FallenSilent server(spooler_->Address());
      const WindowWait wait =
          TimeInTheWindow(path.name, server.proxy(), [&] { told = path.call(printer); });
      EXPECT_GE(server.connections(), 2);
      EXPECT_THAT(told,
                  ::testing::StartsWith(QString(path.told).arg(server.address()).toStdString()));
      EXPECT_EQ(wait.silent_from_window, 0);
      EXPECT_GT(wait.ticks_in_silence, 1);
    }
    delete dialog_shown;
    // Everything is as it was.
    EXPECT_EQ(printer.SystemPrinter(nullptr), system);
    EXPECT_EQ(system->printerName(), kClosedQueue);
    EXPECT_FALSE(printer.PrintsToPdf());
    // Once the server is reachable again, the lookup given up ends, and the printers are found.
    const support::Watchdog watchdog(kHangSeconds, "the lookup given up");
    while (QtPrinter().SystemPrinter(nullptr) == nullptr) QThread::msleep(100);
  }
}

// Printer Setup cancelled once the server fell silent, after the user picked another printer in
// it: the printer chosen before is kept, and nothing asks the server for it again, so nothing
// waits on it.
TEST_F(SpoolerPrintTest, PrinterSetupCancelledOnAServerThatFellSilentAsksNothing) {
  QtPrinter printer;
  QPrinter* before = printer.SystemPrinter(nullptr);
  ASSERT_NE(before, nullptr);
  ASSERT_EQ(before->printerName(), kQueue);
  SaidMessages messages;
  QtCommonDialog setup(printer, messages);
  std::optional<FallenSilent> server;
  WhenPrintDialog([&](QPrintDialog* dialog) {
    EXPECT_TRUE(PickPrinter(dialog, kClosedQueue));
    server.emplace(spooler_->Address());
    dialog->reject();
  });
  {
    const support::Watchdog watchdog(kHangSeconds, "Printer Setup's cancel");
    setup.ShowPrinter(nullptr, {});
  }
  ASSERT_TRUE(server);
  EXPECT_EQ(server->connections(), 1);  // the server was asked nothing after the cancel
  EXPECT_TRUE(messages.said.empty());
  QPrinter* after = printer.SystemPrinter(nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->printerName(), kQueue);
}

// The preview paints on the printer already looked up and asks the server nothing, so a server
// that fell silent keeps none of it waiting. For a PDF file it needs a QPrinter of its own, which
// Qt makes by asking the server for the default printer: made on a thread of its own, it gives the
// window back within the bounded wait, and the user is told the server did not answer.
TEST_F(SpoolerPrintTest, PreviewOnAServerThatFellSilentOpensWithoutItOrSaysSo) {
  const booklet::Book book = EightPages();
  const auto paint = [&](booklet::Printer& onto) {
    booklet::PrintBooklet(onto, book, {},
                          {booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize}, nullptr,
                          nullptr);
  };
  int pages = -1;
  const auto close_preview = [&pages] {
    auto* close = new QTimer(QApplication::instance());
    QObject::connect(close, &QTimer::timeout, close, [&pages, close] {
      if (auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        close->deleteLater();
        close->stop();
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) pages = widget->pageCount();
        preview->reject();
      }
    });
    close->start(10);
    return close;
  };
  {
    QtPrinter printer;
    ASSERT_NE(printer.SystemPrinter(nullptr), nullptr);
    QtPrintDialogs dialogs(printer);
    const FallenSilent server(spooler_->Address());
    close_preview();
    TimeInTheWindow("the preview on the printer", server.proxy(), [&] {
      EXPECT_EQ(dialogs.Preview(nullptr, "Booklet", {}, paint, nullptr), false);
    });
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(server.connections(), 1);  // the server was asked nothing
  }
  {
    const support::TempFolder dir;
    QtPrinter printer;
    printer.SetPdfOutput(support::QtPath(dir, "tale.pdf"));
    QtPrintDialogs dialogs(printer);
    const FallenSilent server(spooler_->Address());
    pages = -1;
    QTimer* close = close_preview();
    booklet::PrintFailure failure;
    const WindowWait wait = TimeInTheWindow("the preview for a PDF file", server.proxy(), [&] {
      EXPECT_EQ(dialogs.Preview(nullptr, "Booklet", {}, paint, &failure), std::nullopt);
    });
    delete close;
    EXPECT_EQ(pages, -1);  // no preview came up
    EXPECT_EQ(failure.kind, booklet::PrintFailure::Kind::kServerSilent);
    EXPECT_EQ(failure.server, server.address().toStdString());
    EXPECT_EQ(wait.silent_from_window, 0);
    EXPECT_GT(wait.ticks_in_silence, 1);
    EXPECT_EQ(printer.PdfPath(), support::QtPath(dir, "tale.pdf"));
  }
}

// A booklet whose sending the server stopped answering leaves no printer looked up: putting the
// sides back after it asks the server nothing, where it waited on it once more.
TEST_F(SpoolerPrintTest, SidesArePutBackWithoutAskingAServerThatFellSilent) {
  QtPrinter printer;
  QtPrintDialogs dialogs(printer);
  WhenPrintDialog([](QPrintDialog* dialog) { dialog->accept(); });
  const std::optional<PrintChoice> choice = dialogs.ChoosePrinter(nullptr, {true, 4, QString()});
  ASSERT_TRUE(choice && !choice->failure);
  // The proxy's one answer goes to the check before the document; the sending waits in vain.
  support::SilentAfterFirstProxy proxy(
      static_cast<std::uint16_t>(spooler_->Address().section(':', 1).toInt()));
  ASSERT_NE(proxy.port(), 0);
  const ServerAddress silent(QString("127.0.0.1:%1").arg(proxy.port()));
  booklet::PrintFailure failure;
  {
    const support::Watchdog watchdog(kHangSeconds, "the print");
    ASSERT_FALSE(Print(printer, &failure));
  }
  ASSERT_EQ(failure.kind, booklet::PrintFailure::Kind::kServerLost) << Message(failure);
  ASSERT_EQ(printer.LookedUpPrinter(), nullptr);
  const int connections = proxy.connections();
  {
    const support::Watchdog watchdog(kHangSeconds, "putting the sides back");
    dialogs.RestoreSides();
  }
  EXPECT_EQ(proxy.connections(), connections);
}

// Print to File chosen in Printer Setup is what Print Booklet's dialog opens on: accepted as it
// opened, the booklet goes into the file, and nothing reaches the server.
TEST_F(SpoolerPrintTest, PrintBookletOpensOnThePdfFileThatPrinterSetupChose) {
  QtPrinter printer;
  NoMessages messages;
  QtCommonDialog setup(printer, messages);
  QtPrintDialogs dialogs(printer);
  const support::TempFolder dir;
  const QString book_path = support::QtPath(dir, "tale.txt");
  QString shown;
  AnswerPrinterDialog(&shown, QStringLiteral("Print to File (PDF)"), true);
  setup.ShowPrinter(nullptr, QFile::encodeName(book_path).toStdString());
  ASSERT_TRUE(printer.PrintsToPdf());

  for (const bool both_sides : {true, false}) {
    SCOPED_TRACE(both_sides ? "both sides" : "one side at a time");
    WhenPrintDialog([&](QPrintDialog* dialog) {
      auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
      shown = printers ? printers->currentText() : QString();
      dialog->accept();
    });
    const std::optional<PrintChoice> choice =
        dialogs.ChoosePrinter(nullptr, {both_sides, 4, book_path});
    dialogs.RestoreSides();
    ASSERT_TRUE(choice);
    EXPECT_EQ(shown, QStringLiteral("Print to File (PDF)"));
    EXPECT_TRUE(choice->to_file);
    EXPECT_EQ(choice->file, support::QtPath(dir, "tale.pdf"));
  }
  const qsizetype jobs_before = spooler_->JobDocuments().size();
  EXPECT_EQ(booklet::PrintBookletJob(
                printer, {"tale.txt, booklet"}, EightPages(), {},
                {booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize}, nullptr, nullptr),
            booklet::JobOutcome::kPrinted);
  EXPECT_TRUE(QFileInfo::exists(support::QtPath(dir, "tale.pdf")));
  EXPECT_EQ(spooler_->JobDocuments().size(), jobs_before);
}

// Started with Print to File remembered, then a two-sided printer chosen in Printer Setup, its
// dialog left in portrait (as Qt's page setup can leave it): every job of the run goes out
// landscape all the same, and a two-sided booklet turns on the short edge of the landscape sheet.
TEST_F(SpoolerPrintTest, AfterPrintToFileAPrinterChosenPrintsLandscapeOnTheShortEdge) {
  ASSERT_TRUE(AddDuplexQueue());
  const support::TempFolder dir;
  Settings settings(support::QtPath(dir, QStringLiteral("quillory.conf")));
  settings.Remember(choices::kPrinterName, QString::fromLatin1(kQueue));
  settings.Remember(choices::kPrintFile, support::QtPath(dir, "remembered.pdf"));
  QtPrinter printer(&settings);
  ASSERT_TRUE(printer.PrintsToPdf());
  NoMessages messages;
  QtCommonDialog setup(printer, messages);
  // Picks `queue` and accepts, leaving the dialog's printer in portrait.
  const auto answer_in_portrait = [](QString* shown, const QString& queue) {
    WhenPrintDialog([=](QPrintDialog* dialog) {
      auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
      *shown = printers ? printers->currentText() : QString();
      EXPECT_TRUE(PickPrinter(dialog, queue));
      dialog->accept();
      dialog->printer()->setPageOrientation(QPageLayout::Portrait);
    });
  };
  QString shown;
  answer_in_portrait(&shown, kDuplexQueue);
  setup.ShowPrinter(nullptr, QFile::encodeName(support::QtPath(dir, "tale.txt")).toStdString());
  EXPECT_EQ(shown, QStringLiteral("Print to File (PDF)"));
  ASSERT_FALSE(printer.PrintsToPdf());
  EXPECT_EQ(printer.PageLayout().orientation(), QPageLayout::Landscape);

  const booklet::PrintSettings settings_of_print{booklet::kDefaultPrintFontName,
                                                 booklet::kDefaultPrintFontSize};
  const auto newest_page = [&](qsizetype before) {
    const QStringList jobs = WaitForJobs(before + 1);
    EXPECT_THAT(jobs, SizeIs(before + 1)) << spooler_->Log();
    const auto pages = jobs.size() > before ? pdf::ReadPdf(jobs.back()) : std::nullopt;
    return pages ? pages->first_page_size : QSizeF();
  };
  // Print This Page.
  qsizetype before = spooler_->JobDocuments().size();
  ASSERT_TRUE(Print(printer, nullptr)) << spooler_->Log();
  QSizeF page = newest_page(before);
  EXPECT_GT(page.width(), page.height()) << page.width() << "x" << page.height();

  // Print Booklet, both sides, through its dialog as it opens.
  QtPrintDialogs dialogs(printer);
  answer_in_portrait(&shown, kDuplexQueue);
  const std::optional<PrintChoice> choice = dialogs.ChoosePrinter(nullptr, {true, 4, QString()});
  ASSERT_TRUE(choice);
  EXPECT_EQ(shown, kDuplexQueue);
  EXPECT_EQ(choice->printer, kDuplexQueue);
  EXPECT_EQ(choice->sides, PrintChoice::Sides::kShortEdge);
  before = spooler_->JobDocuments().size();
  EXPECT_EQ(booklet::PrintBookletJob(printer, {"book.txt, booklet"}, EightPages(), {},
                                     settings_of_print, nullptr, nullptr),
            booklet::JobOutcome::kPrinted);
  dialogs.RestoreSides();
  page = newest_page(before);
  EXPECT_GT(page.width(), page.height()) << page.width() << "x" << page.height();
  EXPECT_EQ(NewestJobSides(), "two-sided-short-edge");
}

// On a queue whose own paper is Letter, Print This Page, Print Booklet and booklet-print all
// print on Letter, and the rows are measured on it: the queue's paper, where none was chosen.
TEST_F(SpoolerPrintTest, EveryCommandPrintsOnTheQueuesOwnPaper) {
  ASSERT_TRUE(AddLetterQueue());
  const QSizeF letter(792, 612);  // landscape, in points
  const auto newest_page = [&](qsizetype before) {
    const QStringList jobs = WaitForJobs(before + 1);
    EXPECT_THAT(jobs, SizeIs(before + 1)) << spooler_->Log();
    const auto pages = jobs.size() > before ? pdf::ReadPdf(jobs.back()) : std::nullopt;
    return pages ? pages->first_page_size.toSize() : QSize();
  };
  const support::TempFolder dir;
  Settings settings(support::QtPath(dir, QStringLiteral("quillory.conf")));
  settings.Remember(choices::kPrinterName, QString::fromLatin1(kLetterQueue));
  QtPrinter printer(&settings);
  ASSERT_NE(printer.SystemPrinter(nullptr), nullptr);
  EXPECT_EQ(printer.PageLayout().pageSize().id(), QPageSize::Letter);
  // The rows are cut where Letter ends them.
  const booklet::PaperGeometry paper = printer.Paper();
  QPageLayout letter_layout = printer.PageLayout();
  EXPECT_EQ(paper.printable_width, PagePainter::GeometryOf(letter_layout).printable_width);
  EXPECT_NEAR(paper.middle + letter_layout.paintRect(QPageLayout::Point).left() * 20,
              letter.width() / 2 * 20, 1);

  // Print This Page.
  qsizetype before = spooler_->JobDocuments().size();
  ASSERT_TRUE(Print(printer, nullptr)) << spooler_->Log();
  EXPECT_EQ(newest_page(before), letter.toSize());

  // Print Booklet, through its dialog as it opens.
  QtPrintDialogs dialogs(printer);
  WhenPrintDialog([](QPrintDialog* dialog) { dialog->accept(); });
  const std::optional<PrintChoice> choice = dialogs.ChoosePrinter(nullptr, {false, 4, QString()});
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->printer, kLetterQueue);
  EXPECT_EQ(printer.PageLayout().pageSize().id(), QPageSize::Letter);
  before = spooler_->JobDocuments().size();
  EXPECT_EQ(booklet::PrintBookletJob(
                printer, {"book.txt, booklet"}, EightPages(), {},
                {booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize}, nullptr, nullptr),
            booklet::JobOutcome::kPrinted);
  dialogs.RestoreSides();
  EXPECT_EQ(newest_page(before), letter.toSize());

  // A4 chosen in Printer Setup on that queue: both commands print on it.
  NoMessages messages;
  QtCommonDialog setup(printer, messages);
  WhenPrintDialog([](QPrintDialog* dialog) {
    dialog->accept();
    dialog->printer()->setPageSize(QPageSize(QPageSize::A4));
  });
  setup.ShowPrinter(nullptr, {});
  EXPECT_EQ(printer.PageLayout().pageSize().id(), QPageSize::A4);
  before = spooler_->JobDocuments().size();
  ASSERT_TRUE(Print(printer, nullptr)) << spooler_->Log();
  EXPECT_EQ(newest_page(before), QSize(842, 595));
  EXPECT_EQ(NewestJobAttribute("media"), "A4");
  // Qt's dialog, accepted as it opened, puts the queue's Letter back unless kept from that.
  WhenPrintDialog([](QPrintDialog* dialog) { dialog->accept(); });
  ASSERT_TRUE(dialogs.ChoosePrinter(nullptr, {false, 4, QString()}));
  before = spooler_->JobDocuments().size();
  EXPECT_EQ(booklet::PrintBookletJob(
                printer, {"book.txt, booklet"}, EightPages(), {},
                {booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize}, nullptr, nullptr),
            booklet::JobOutcome::kPrinted);
  dialogs.RestoreSides();
  EXPECT_EQ(newest_page(before), QSize(842, 595));
  EXPECT_EQ(NewestJobAttribute("media"), "A4");

  // booklet-print, on that queue as the default printer.
  const QString book = support::QtPath(dir, "book.txt");
  ASSERT_TRUE(WriteFile(book, "first row\r\n"));
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CUPS_SERVER", spooler_->Address());
  env.insert("PRINTER", kLetterQueue);
  tool.setProcessEnvironment(env);
  before = spooler_->JobDocuments().size();
  tool.start(BOOKLET_PRINT, {book, "1"});
  ASSERT_TRUE(tool.waitForFinished(60'000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(newest_page(before), letter.toSize());
}

// The layout's paper goes to the system's printer: on a queue whose own paper is Letter the
// booklet prints on A4 while A4 is chosen, and on the queue's Letter again once no paper is.
TEST_F(SpoolerPrintTest, TheLayoutsPaperIsThePrintersWhileItIsChosen) {
  ASSERT_TRUE(AddLetterQueue());
  const auto newest_page = [&](qsizetype before) {
    const QStringList jobs = WaitForJobs(before + 1);
    EXPECT_THAT(jobs, SizeIs(before + 1)) << spooler_->Log();
    const auto pages = jobs.size() > before ? pdf::ReadPdf(jobs.back()) : std::nullopt;
    return pages ? pages->first_page_size.toSize() : QSize();
  };
  const support::TempFolder dir;
  Settings settings(support::QtPath(dir, QStringLiteral("quillory.conf")));
  settings.Remember(choices::kPrinterName, QString::fromLatin1(kLetterQueue));
  QtPrinter printer(&settings);
  ASSERT_NE(printer.SystemPrinter(nullptr), nullptr);
  booklet::PrintSettings a4{booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize};
  a4.layout.paper = {"A4", 210, 297};
  qsizetype before = spooler_->JobDocuments().size();
  EXPECT_EQ(booklet::PrintBookletJob(printer, {"book.txt, booklet"}, EightPages(), {}, a4, nullptr,
                                     nullptr),
            booklet::JobOutcome::kPrinted);
  EXPECT_EQ(newest_page(before), QSize(842, 595));
  EXPECT_EQ(NewestJobAttribute("media"), "A4");

  before = spooler_->JobDocuments().size();
  EXPECT_EQ(booklet::PrintBookletJob(
                printer, {"book.txt, booklet"}, EightPages(), {},
                {booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize}, nullptr, nullptr),
            booklet::JobOutcome::kPrinted);
  EXPECT_EQ(newest_page(before), QSize(792, 612));
}

// The copy count set in Printer Setup prints that many copies in this run, and only in it; one
// above the server's limit is said as that, before anything is sent, not as a job the printer did
// not take.
TEST_F(SpoolerPrintTest, CopiesAboveTheServersLimitAreSaidSoAndNothingIsSent) {
  const support::TempFolder dir;
  Settings settings(support::QtPath(dir, QStringLiteral("quillory.conf")));
  QtPrinter printer(&settings);
  NoMessages messages;
  QtCommonDialog setup(printer, messages);
  WhenPrintDialog([](QPrintDialog* dialog) {
    auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
    EXPECT_NE(copies, nullptr);
    if (copies) copies->setValue(3);
    dialog->accept();
  });
  setup.ShowPrinter(nullptr, {});
  EXPECT_EQ(printer.Copies(), 3);
  // The next run prints one copy, and nothing of the count is kept.
  {
    QtPrinter next_run(&settings);
    ASSERT_NE(next_run.SystemPrinter(nullptr), nullptr);
    EXPECT_EQ(next_run.Copies(), 1);
    EXPECT_EQ(settings.Recall(choices::kCopies), std::nullopt);
  }
  QPrinter* system = printer.SystemPrinter(nullptr);
  ASSERT_NE(system, nullptr);
  qsizetype before = spooler_->JobDocuments().size();
  booklet::PrintFailure failure;
  ASSERT_TRUE(Print(printer, &failure)) << Message(failure) << spooler_->Log();
  EXPECT_THAT(WaitForJobs(before + 1), SizeIs(before + 1));
  EXPECT_EQ(NewestJobAttribute("copies"), "3");

  system->setCopyCount(kMostCopies + 1);
  before = spooler_->JobDocuments().size();
  const std::vector<std::string> names_before = JobNames();
  EXPECT_FALSE(Print(printer, &failure));
  EXPECT_EQ(failure.kind, booklet::PrintFailure::Kind::kTooManyCopies) << Message(failure);
  EXPECT_EQ(failure.copies, kMostCopies + 1);
  EXPECT_EQ(failure.most_copies, kMostCopies);
  EXPECT_EQ(Message(failure),
            "The page was not printed: the printer \"quillory-test\" takes at most 100 copies of "
            "a document, and 101 were asked for.\n\n"
            "Set at most 100 copies in the print dialog or in Printer Setup, then print again.");
  EXPECT_EQ(JobNames(), names_before);
  EXPECT_EQ(spooler_->JobDocuments().size(), before);
}

}  // namespace
}  // namespace quillory::qt
