// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's load on its loading thread: the book in hand stays until the new one is
// complete, a load that is cancelled or fails changes nothing, and the commands that would use the
// book wait while one runs. The book being read is held back at a gate, so that each test decides
// when the load goes on.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <clocale>
#include <string>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <utility>

#include "support/standins.h"
#include "support/windowdriver.h"
#include "windows/quillorysetup.h"
#include "windows/quillorytextedit.h"
#include "windows/rowlistview.h"

namespace quillory::windows {
namespace {

using support::LocalPath;
using support::WriteBook;

class Gate {
 public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }
  void Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  // Waits until the gate opens; a test that fails before opening it must not hang its thread.
  void Wait() {
    std::unique_lock lock(mutex_);
    opened_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// Rows "held back" with CR LF: one block, then it waits at the gate; then the rest, or for
// "failing.txt" a read error and for "too large.txt" no memory left. Enough rows follow the gate
// for the load to ask whether it should go on.
class GatedReader final : public booklet::ByteSource {
 public:
  GatedReader(Gate& gate, std::atomic<int>& open, std::string path)
      : gate_(gate), open_(open), path_(std::move(path)) {
    ++open_;
  }
  ~GatedReader() override { --open_; }
  std::size_t SizeHint() const override { return kRows * kRow.size(); }

 protected:
  long Fill(char* dest, std::size_t size) override {
    if (blocks_++ == 1) {
      gate_.Wait();
      if (path_ == "failing.txt") {
        Fail({path_, "Input/output error"});
        return -1;
      }
      if (path_ == "too large.txt") throw std::bad_alloc();
    }
    size = std::min(size, kBlock);
    std::size_t filled = 0;
    for (; rows_left_ > 0 && filled + kRow.size() <= size; --rows_left_) {
      kRow.copy(dest + filled, kRow.size());
      filled += kRow.size();
    }
    return static_cast<long>(filled);
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  static constexpr std::size_t kRows = 300'000;
  static constexpr std::string_view kRow = "held back\r\n";
  Gate& gate_;
  std::atomic<int>& open_;
  std::string path_;
  int blocks_ = 0;
  std::size_t rows_left_ = kRows;
};

// Files on disk, but for those named below, which are read through the gate.
class GatedFiles final : public booklet::TextFiles {
 public:
  std::unique_ptr<booklet::ByteSource> OpenForReading(const std::string& path,
                                                      platform::FileError* error) const override {
    if (path == "no memory to open.txt") throw std::bad_alloc();
    if (path == "gated.txt" || path == "failing.txt" || path == "too large.txt") {
      return std::make_unique<GatedReader>(gate, open_readers, path);
    }
    return disk.OpenForReading(path, error);
  }
  mutable Gate gate;
  mutable std::atomic<int> open_readers{0};  // a load given up on may keep its reader a while
  booklet::DiskTextFiles disk;
};

// Counts the progress dialogs that showed.
class ProgressWatch final : public QObject {
 public:
  ProgressWatch() { qApp->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched)) ++shown;
    return false;
  }
  int shown = 0;
};

// The stand-ins, with the files read through the gate.
struct GatedServices : support::StandInServices {
  GatedFiles gated_files;
  Services gated{gated_files, messages, dialog, printer, clock, Folder()};
};

class WindowLoadTest : public ::testing::Test,
                       protected GatedServices,
                       protected support::MainWindowDriver {
 protected:
  WindowLoadTest() : MainWindowDriver(gated, dialog) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  ~WindowLoadTest() override {
    gated_files.gate.Open();
    // The threads of loads given up on end once their reads return; their readers use the gate.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gated_files.open_readers == 0; }, 20000));
  }

  RowListView* RowsList() { return Child<RowListView>("LstText"); }
  QString ShortBook(const QString& name, const QString& first_line) {
    const QString path = Path(name);
    EXPECT_TRUE(WriteBook(path, {first_line, "#NP", "second page"}));
    return path;
  }

  // Runs `meanwhile` as soon as the load started by `load` is under way (its progress dialog
  // shown), then opens the gate.
  void WhileLoading(const std::function<void()>& load, const std::function<void()>& meanwhile) {
    bool ran = false;
    QTimer::singleShot(0, &window, [&] {
      EXPECT_TRUE(QTest::qWaitFor([&] { return Progress() != nullptr; }));
      meanwhile();
      ran = true;
      gated_files.gate.Open();
    });
    load();
    EXPECT_TRUE(ran);
  }
  QProgressDialog* Progress() {
    for (auto* dialog : window.findChildren<QProgressDialog*>()) {
      if (dialog->isVisible()) return dialog;
    }
    return nullptr;
  }

  // The book state as the window shows it.
  struct Shown {
    QString path, count, page;
    QStringList rows, left, right;
    std::int64_t top, current;
    bool operator==(const Shown&) const = default;
  };
  Shown State() {
    return {Field("txtBookTextFile")->text(),
            Field("txtLines")->text(),
            Field("txtThisPage")->text(),
            Rows("LstText"),
            Rows("lstPages(0)"),
            Rows("lstPages(1)"),
            RowsList()->TopRow(),
            RowsList()->CurrentRow()};
  }

  ProgressWatch progress_shown;
};

TEST_F(WindowLoadTest, ASmallBookLoadsWithoutAProgressDialog) {
  Load(LocalPath(ShortBook(QStringLiteral("small.txt"), QStringLiteral("first"))));
  EXPECT_EQ(Rows("lstPages(1)").value(2), QStringLiteral("first"));
  EXPECT_EQ(progress_shown.shown, 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WindowLoadTest, ACancelledLoadChangesNothing) {
  Load(LocalPath(ShortBook(QStringLiteral("small.txt"), QStringLiteral("first"))));
  Field("txtThisPage")->setText(QStringLiteral("3"));
  RowsList()->SetCurrentRow(40);
  const Shown before = State();

  WhileLoading([&] { Load("gated.txt"); },
               [&] {
                 QTest::mouseClick(Progress()->findChild<QPushButton*>(), Qt::LeftButton);
                 EXPECT_EQ(Progress(), nullptr);
               });

  EXPECT_EQ(State(), before);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(window.book().rows.Row(2), "first");
  EXPECT_EQ(progress_shown.shown, 1);
  EXPECT_TRUE(Command("mnuLoadTextFile")->isEnabled());
}

// A read that never returns (a dead network mount): Cancel gives the window back at once, with
// the book it had and every command working, and the read's result, should it ever come, is
// dropped.
TEST_F(WindowLoadTest, CancelGivesTheWindowBackAtOnceWhileTheReadIsStuck) {
  Load(LocalPath(ShortBook(QStringLiteral("small.txt"), QStringLiteral("first"))));
  Field("txtThisPage")->setText(QStringLiteral("3"));
  const Shown before = State();

  QTimer::singleShot(0, &window, [&] {
    ASSERT_TRUE(QTest::qWaitFor([&] { return Progress() != nullptr; }));
    QTest::mouseClick(Progress()->findChild<QPushButton*>(), Qt::LeftButton);
  });
  Load("gated.txt");  // the gate stays closed

  EXPECT_EQ(gated_files.open_readers, 1);
  EXPECT_EQ(State(), before);
  EXPECT_EQ(Progress(), nullptr);
  for (const char* name : {"mnuLoadTextFile", "mnuPrintPages", "mnuEditPages"}) {
    EXPECT_TRUE(Command(name)->isEnabled()) << name;
  }
  Load(LocalPath(ShortBook(QStringLiteral("other.txt"), QStringLiteral("other"))));
  EXPECT_EQ(Rows("LstText").value(2), QStringLiteral("other"));

  gated_files.gate.Open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return gated_files.open_readers == 0; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(Rows("LstText").value(2), QStringLiteral("other"));
  EXPECT_EQ(window.book().rows.Row(2), "other");
  EXPECT_TRUE(messages.shown.empty());
}

// Closing the window while a read is stuck ends the program without waiting for the read.
TEST_F(WindowLoadTest, QuittingNeverWaitsForAStuckRead) {
  QTimer::singleShot(0, &window, [&] {
    QTimer::singleShot(0, &window, [&] {
      ASSERT_TRUE(QTest::qWaitFor([&] { return Progress() != nullptr; }));
      window.close();
    });
    Load("gated.txt");
  });
  QTimer give_up;
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  give_up.start(10000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(gated_files.open_readers, 1);  // still stuck at the gate
  EXPECT_EQ(window.book().row_count, std::nullopt);
}

TEST_F(WindowLoadTest, ALoadThatFailsInTheLoadingThreadIsReportedAndChangesNothing) {
  Load(LocalPath(ShortBook(QStringLiteral("small.txt"), QStringLiteral("first"))));
  const Shown before = State();
  // The size is written as the C library writes numbers in the running locale ("3,3" in French).
  const std::pair<const char*, std::string> failures[] = {
      {"failing.txt", "Input/output error"},
      {"too large.txt", std::string("too large for this machine's memory (3") +
                            std::localeconv()->decimal_point + "3 MB)"},
  };
  for (const auto& [path, reason] : failures) {
    SCOPED_TRACE(path);
    messages.shown.clear();
    gated_files.gate.Close();

    WhileLoading([&] { Load(path); }, [] {});

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromLatin1(path)));
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromStdString(reason)))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error"));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Progress(), nullptr);
  }

  // The memory may run out before the book is read as well: the same reason, without a size.
  messages.shown.clear();
  Load("no memory to open.txt");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.endsWith(
      QStringLiteral("no memory to open.txt\nThe book is too large for this machine's memory")))
      << messages.shown[0].text.toStdString();
  EXPECT_EQ(State(), before);
}

// While a book loads, the window keeps the book it has, paints it and steps through it; the
// commands that would use the book are disabled, and a load asked for by another window waits.
TEST_F(WindowLoadTest, CommandsWaitWhileABookLoadsAndTheNewBookComesInOneStep) {
  Load(LocalPath(ShortBook(QStringLiteral("small.txt"), QStringLiteral("first"))));
  const QString later = ShortBook(QStringLiteral("later.txt"), QStringLiteral("later"));
  bool later_loaded = false;

  WhileLoading([&] { Load("gated.txt"); },
               [&] {
                 EXPECT_EQ(Rows("LstText").value(2), QStringLiteral("first"));
                 EXPECT_FALSE(window.grab().isNull());
                 QTest::mouseClick(Field("txtThisPage"), Qt::LeftButton);
                 EXPECT_EQ(Field("txtThisPage")->text(), QStringLiteral("3"));
                 EXPECT_EQ(Rows("lstPages(0)").value(0), QStringLiteral("Page  2"));

                 const int opens = dialog.opens;
                 for (const char* name : {"mnuLoadTextFile", "mnuPrintPages", "mnuEditPages"}) {
                   EXPECT_FALSE(Command(name)->isEnabled()) << name;
                   Command(name)->trigger();
                 }
                 EXPECT_TRUE(Command("mnuHelp")->isEnabled());
                 EXPECT_TRUE(Command("mnuPrinterSetup")->isEnabled());
                 EXPECT_EQ(dialog.opens, opens);
                 EXPECT_EQ(printer.documents, 0);
                 EXPECT_FALSE(window.TextEdit()->isVisible());

                 // As an editor's reload after a save: it waits for the load running, then
                 // loads its own book, the last one asked for.
                 QTimer::singleShot(0, &window, [&] { gated_files.gate.Open(); });
                 later_loaded = window.LoadFile(LocalPath(later));
                 EXPECT_EQ(Rows("LstText").value(2), QStringLiteral("later"));
               });

  EXPECT_TRUE(later_loaded);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Field("txtBookTextFile")->text(), later);
  EXPECT_EQ(Rows("LstText").value(2), QStringLiteral("later"));
  EXPECT_EQ(Rows("lstPages(1)").value(0), QStringLiteral("Page  3"));
  for (const char* name : {"mnuLoadTextFile", "mnuPrintPages", "mnuEditPages"}) {
    EXPECT_TRUE(Command(name)->isEnabled()) << name;
  }

  // The gated book itself, when it comes in, replaces the rows, the count and the spread at once.
  gated_files.gate.Close();
  WhileLoading([&] { Load("gated.txt"); }, [] {});
  EXPECT_EQ(Field("txtBookTextFile")->text(), QStringLiteral("gated.txt"));
  EXPECT_EQ(window.book().rows.Row(2), "held back");
  EXPECT_EQ(Field("txtLines")->text().toLongLong(), *window.book().row_count);
  EXPECT_EQ(RowsList()->RowCount(), *window.book().row_count);
  EXPECT_EQ(Rows("lstPages(1)").mid(0, 3), QStringList({"Page  3", " ", "held back"}));
}

}  // namespace
}  // namespace quillory::windows
