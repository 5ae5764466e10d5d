// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of random commands on the real windows, as a restless user would give them: loading
// good books, missing files, folders and cancels; clicks and typing in the page field; printing;
// Edit Pages, typing and saving in the editors, also onto a disk too full for the text; Help and
// Edit Help; going from window to window. After every step the book state keeps its shape, every
// failure has shown exactly one message box and no file has changed but by a Save.
//
// The seed is printed; QUILLORY_TEST_SEED replays a run and QUILLORY_RANDOM_STEPS sets its length.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "booklet/book.h"
#include "booklet/encoding.h"
#include "booklet/spread.h"
#include "qt/qttext.h"
#include "support/activewindow.h"
#include "support/englishlocale.h"
#include "support/standins.h"
#include "support/systemreason.h"
#include "support/windowdriver.h"
#include "windows/quilloryhelp.h"
#include "windows/quillorysetup.h"
#include "windows/quillorytextedit.h"

namespace quillory::windows {
namespace {

using support::LocalPath;

unsigned long EnvNumber(const char* name, unsigned long fallback) {
  const QByteArray text = qgetenv(name);
  bool ok = false;
  const unsigned long value = text.toULong(&ok);
  return ok ? value : fallback;
}

QMap<QString, QByteArray> Snapshot(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    files[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
  }
  return files;
}

// While it lives, files this process writes may not grow past `bytes`, as on a disk that is nearly
// full: a write past that fails with EFBIG rather than ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : handler_(::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit limit{std::min(bytes, before_.rlim_max), before_.rlim_max};
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &before_), 0);
    ::signal(SIGXFSZ, handler_);
  }

 private:
  sighandler_t handler_;
  rlimit before_{};
};

class RandomUseTest : public ::testing::Test,
                      protected support::EnglishLocale,
                      protected support::StandInServices,
                      protected support::MainWindowDriver {
 protected:
  RandomUseTest() : MainWindowDriver(services, dialog) {
    QDir(Folder()).mkdir(QStringLiteral("folder.txt"));
    Write("QuilloryHelp.txt", "Help for the user\r\n\r\nLoad Text File loads a book.\r\n");
    good = {
        Write("short.txt", "Once upon a time\r\n#a comment\r\nthere was a booklet.\r\n"),
        Write("ansi.txt", "Caf\xe9 cr\xe8me\r\n#NP\r\nna\xefve\r\n"),
        Write("empty.txt", ""),
        Write("binary.bin", QByteArray("\0\0\r\n\0#NP\r\n\xff\xfe\nlf\r\n", 16)),
        Write("long.txt",
              [] {
                QByteArray text;
                for (int i = 1; i <= 400; ++i) {
                  text += "row " + QByteArray::number(i) + (i % 60 ? "\r\n" : "\r\n#np\r\n");
                }
                return text;
              }()),
    };
    // A named pipe and a device must be refused at once, never waited on or read without end.
    const QString pipe = Path(QStringLiteral("pipe.txt"));
    EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    bad = {Path(QStringLiteral("missing.txt")), Path(QStringLiteral("folder.txt")), Folder(), pipe,
           QStringLiteral("/dev/zero")};
    window.show();
  }

  QString Write(const char* name, const QByteArray& bytes) {
    const QString path = Path(QString::fromLatin1(name));
    EXPECT_TRUE(support::WriteBytes(path, bytes));
    return path;
  }

  QuilloryTextEdit* HelpEdit() { return window.HelpWindow()->HelpEdit(); }

  static void Activate(QWidget* w) { ASSERT_TRUE(support::MakeActive(w)); }
  // Types `text` as keys, characters outside ASCII as well.
  static void Type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, c, Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, c, Qt::NoModifier);
    }
  }
  // A command of the main window, given as a user gives it: in that window.
  void Trigger(const char* command) {
    ASSERT_NO_FATAL_FAILURE(Activate(&window));
    MainWindowDriver::Trigger(command);
  }

  // The rows a fresh load of `path` gives.
  QStringList BookRows(const QString& path) {
    booklet::Book book;
    EXPECT_EQ(booklet::LoadFile(book, LocalPath(path), files), booklet::LoadStatus::kLoaded);
    QStringList rows;
    for (std::int64_t i = 0; i < *book.row_count; ++i) {
      rows << qt::DecodeShownText(book.rows.Row(i), book.rows.encoding());
    }
    return rows;
  }

  // The book state keeps its shape: the count is 36·T − 1 with T a multiple of 4, the list shows
  // the rows of the book loaded last, and the page lists the spread of the page field.
  void ExpectBookState() {
    const QString count_text = Field("txtLines")->text();
    const QStringList pages[2] = {Rows("lstPages(0)"), Rows("lstPages(1)")};
    for (const QStringList& page : pages) ASSERT_TRUE(page.isEmpty() || page.size() == 36);
    if (Field("txtBookTextFile")->text().isEmpty()) {
      ASSERT_TRUE(count_text.isEmpty() || count_text == QStringLiteral("0"));
      return;
    }
    const int count = count_text.toInt();
    const int total = (count + 1) / 36;
    ASSERT_EQ(count, 36 * total - 1);
    ASSERT_EQ(total % 4, 0);
    ASSERT_EQ(Rows("LstText"), loaded_rows);
    const auto page = booklet::ParsePageNumber(Field("txtThisPage")->text().toStdString());
    if (!page || *page < 1 || *page > total) {
      ASSERT_EQ(pages[0] + pages[1], QStringList(72, QString()));
      return;
    }
    const std::int64_t even = *page % 2 == 0 ? *page : total + 1 - *page;
    ASSERT_EQ(pages[0].value(0), QStringLiteral("Page  %1").arg(even));
    ASSERT_EQ(pages[1].value(0), QStringLiteral("Page  %1").arg(total + 1 - even));
    const QStringList shown = pages[0] + pages[1];
    // The last page is a row short; that row reads as empty.
    const QStringList rows = loaded_rows + QStringList{QString()};
    const QStringList expected = rows.mid(36 * (even - 1), 36) + rows.mid(36 * (total - even), 36);
    for (qsizetype r = 0; r < 72; ++r) {
      ASSERT_EQ(shown.value(r).toStdString(), expected.value(r).toStdString()) << "row " << r;
    }
  }

  std::vector<QString> good, bad;
  QStringList loaded_rows;
};

TEST_F(RandomUseTest, KeepsItsStateAndSaysWhatFailed) {
  const unsigned long seed = EnvNumber("QUILLORY_TEST_SEED", 20240607);
  const unsigned long steps = EnvNumber("QUILLORY_RANDOM_STEPS", 3000);
  std::cout << "seed " << seed << ", " << steps
            << " steps (QUILLORY_TEST_SEED and QUILLORY_RANDOM_STEPS replay a run)\n";
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  const auto pick = [&](auto& items) -> auto& {
    return items[std::uniform_int_distribution<std::size_t>(0, std::size(items) - 1)(random)];
  };
  const auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  const QString page_texts[] = {"1",  "2",  "3",  "4", "5",  "7",   "8",
                                "12", "0",  "-3", "",  " 2", "abc", "99999999999999999999",
                                "2x", "+4", "1e3"};
  const QString typed[] = {"a", "Z", " ", "\u00e9", "\u03a9", "#NP", "\t"};
  enum Command {
    kLoad,
    kClick,
    kTypePage,
    kPrint,
    kPrinterSetup,
    kEditPages,
    kHelp,
    kEditHelp,
    kTypeInEditor,
    kSave,
    kFullDiskSave,
    kSwitch,
    kCloseWindow,
    kCommands
  };
  const char* const names[] = {
      "Load",     "Click",        "TypePage", "Print",        "PrinterSetup", "EditPages",  "Help",
      "EditHelp", "TypeInEditor", "Save",     "FullDiskSave", "Switch",       "CloseWindow"};
  std::optional<QString> picked;  // the book loaded last: what a cancel reloads
  int counts[kCommands] = {};
  int failures_shown = 0, saves_written = 0;

  for (unsigned long step = 0; step < steps; ++step) {
    const auto command =
        static_cast<Command>(std::uniform_int_distribution<int>(0, kCommands - 1)(random));
    ++counts[command];
    SCOPED_TRACE(QStringLiteral("step %1: %2").arg(step).arg(names[command]).toStdString());
    const QMap<QString, QByteArray> files_before = Snapshot(Folder());
    // Questions about unsaved or meanwhile changed text are no failures; unanswered, they keep
    // the text in its editor.
    const auto failures_seen = [&] { return messages.shown.size() - messages.asked.size(); };
    const std::size_t shown_before = failures_seen();
    const std::size_t questions_before = messages.asked.size();
    const int documents_before = printer.documents;
    const QString path_before = Field("txtBookTextFile")->text();
    const QString count_before = Field("txtLines")->text();
    std::size_t failures = 0;  // message boxes this step must show
    QString saved_file;        // the file a Save may change

    switch (command) {
      case kLoad: {
        std::optional<QString> answer;  // a cancel
        if (chance(60)) {
          answer = pick(good);
        } else if (chance(60)) {
          answer = pick(bad);
        }
        dialog.answers.push_back(answer ? std::optional(LocalPath(*answer)) : std::nullopt);
        Trigger("mnuLoadTextFile");
        const std::optional<QString> read = answer ? answer : picked;
        const bool readable = read && std::find(good.begin(), good.end(), *read) != good.end();
        if (read && !readable) {
          failures = 1;
          ASSERT_EQ(Field("txtBookTextFile")->text(), path_before);
          ASSERT_EQ(Field("txtLines")->text(), count_before);
        } else if (read) {
          ASSERT_EQ(Field("txtBookTextFile")->text(), *read);
          loaded_rows = BookRows(*read);
          picked = read;
        } else {
          ASSERT_EQ(Field("txtLines")->text(), QStringLiteral("0"));
        }
        break;
      }
      case kClick:
        ASSERT_NO_FATAL_FAILURE(Activate(&window));
        QTest::mouseClick(Field("txtThisPage"), Qt::LeftButton);
        break;
      case kTypePage: {
        ASSERT_NO_FATAL_FAILURE(Activate(&window));
        QLineEdit* field = Field("txtThisPage");
        field->setFocus();
        field->selectAll();
        const QString text = pick(page_texts);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        ASSERT_EQ(field->text(), text);
        break;
      }
      case kPrint: {
        printer.failure.reset();
        if (chance(15))
          printer.failure =
              support::FailureOf(booklet::PrintFailure::Kind::kJobNotTaken, "desk", "out of paper");
        const QString page = Field("txtThisPage")->text();
        Trigger("mnuPrintPages");
        ASSERT_EQ(Field("txtThisPage")->text(), page);
        const std::int64_t total = (count_before.toInt() + 1) / 36;
        const auto number = booklet::ParsePageNumber(page.toStdString());
        const bool in_booklet = number && *number >= 1 && *number <= total;
        if (path_before.isEmpty() || !in_booklet) {
          failures = 1;
          ASSERT_EQ(printer.documents, documents_before);
        } else {
          failures = printer.failure ? 1 : 0;
          ASSERT_EQ(printer.documents, documents_before + 1);
        }
        printer.printed.clear();
        break;
      }
      case kPrinterSetup:
        Trigger("mnuPrinterSetup");
        break;
      case kEditPages:
        Trigger("mnuEditPages");
        if (!path_before.isEmpty()) {
          ASSERT_TRUE(support::BecomesActive(window.TextEdit()));
          // Unless the editor kept changes to another file, which it goes on editing.
          if (messages.asked.size() == questions_before) {
            ASSERT_EQ(window.TextEdit()->CurrentFile(), path_before);
          }
        }
        break;
      case kHelp:
        Trigger("mnuHelp");
        ASSERT_TRUE(support::BecomesActive(window.HelpWindow()));
        break;
      case kEditHelp:
        if (!window.HelpWindow()->isVisible()) break;
        ASSERT_NO_FATAL_FAILURE(Activate(window.HelpWindow()));
        QTest::mouseClick(Child<QPushButton>(window.HelpWindow(), "cmdEditHelp"), Qt::LeftButton);
        ASSERT_TRUE(support::BecomesActive(HelpEdit()));
        break;
      case kTypeInEditor:
      case kSave:
      case kFullDiskSave: {
        QuilloryTextEdit* editors[] = {window.TextEdit(), HelpEdit()};
        QuilloryTextEdit* editor = pick(editors);
        if (!editor->isVisible()) break;
        ASSERT_NO_FATAL_FAILURE(Activate(editor));
        auto* text = Child<QPlainTextEdit>(editor, "TextDisplay");
        if (command == kTypeInEditor) {
          text->moveCursor(chance(50) ? QTextCursor::End : QTextCursor::Start);
          if (chance(20)) {
            QTest::keyClick(text, Qt::Key_Return);
          } else {
            Type(text, pick(typed));
          }
          break;
        }
        auto* save = Child<QPushButton>(editor, "cmdSave");
        if (!save->isEnabled()) break;
        saved_file = editor->CurrentFile();
        const QByteArray bytes = files_before.value(saved_file);
        const bool windows1252 =
            files_before.contains(saved_file) &&
            !booklet::IsValidUtf8({bytes.constData(), std::size_t(bytes.size())});
        if (windows1252 && text->toPlainText().contains(QChar(0x03a9))) {
          failures = 1;  // Windows-1252 cannot hold it
          saved_file.clear();
        }
        const QString caption_before = support::ShownCaption(editor);
        // Every character of the text takes a byte of the file at least, and the text ends in
        // CR LF: a limit below that leaves no room for it.
        const auto limit = static_cast<rlim_t>(
            std::uniform_int_distribution<qsizetype>(0, text->toPlainText().size() + 1)(random));
        const bool press = chance(50);
        const std::size_t asked_before = messages.asked.size();
        {
          std::optional<FileSizeLimit> full;
          if (command == kFullDiskSave) full.emplace(limit);
          if (press) {
            QTest::mouseClick(save, Qt::LeftButton);
          } else {
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
          }
        }
        if (messages.asked.size() > asked_before) saved_file.clear();  // not overwritten
        if (command == kFullDiskSave) {
          if (!saved_file.isEmpty()) {
            ASSERT_TRUE(failures_seen() > shown_before &&
                        messages.shown.back().text.contains(
                            QString::fromStdString(support::SystemReason(EFBIG))))
                << (failures_seen() > shown_before ? messages.shown.back().text.toStdString()
                                                   : "no message");
            failures = 1;
          }
          ASSERT_EQ(support::ShownCaption(editor), caption_before);
          saved_file.clear();
        }
        if (!saved_file.isEmpty()) {
          // The main window shows the book as saved.
          if (saved_file == path_before) loaded_rows = BookRows(saved_file);
          const QString caption = support::ShownCaption(editor);
          ASSERT_TRUE(caption.endsWith(QStringLiteral(" - Saved 02:05 PM")))
              << caption.toStdString();
        }
        break;
      }
      case kSwitch: {
        QWidget* windows[] = {&window, window.TextEdit(), window.HelpWindow(), HelpEdit()};
        QWidget* target = pick(windows);
        if (target->isVisible()) Activate(target);
        break;
      }
      case kCloseWindow: {
        QWidget* windows[] = {window.TextEdit(), window.HelpWindow(), HelpEdit()};
        pick(windows)->close();
        ASSERT_NO_FATAL_FAILURE(Activate(&window));
        break;
      }
      case kCommands:
        break;
    }

    ASSERT_FALSE(HasFatalFailure());
    failures_shown += static_cast<int>(failures);
    saves_written += saved_file.isEmpty() ? 0 : 1;
    ASSERT_EQ(failures_seen() - shown_before, failures)
        << (failures_seen() > shown_before ? messages.shown.back().text.toStdString() : "");
    ASSERT_NO_FATAL_FAILURE(ExpectBookState());
    // No file changed but the one a Save wrote, and that one as a whole text ended by CR LF.
    QMap<QString, QByteArray> files_after = Snapshot(Folder());
    if (!saved_file.isEmpty()) {
      ASSERT_TRUE(files_after.value(saved_file).endsWith("\r\n"));
      files_after[saved_file] = files_before.value(saved_file);
      if (!files_before.contains(saved_file)) files_after.remove(saved_file);
    }
    ASSERT_EQ(files_after.keys(), files_before.keys());
    ASSERT_TRUE(files_after == files_before);
  }
  std::cout << "played:";
  for (int c = 0; c < kCommands; ++c) std::cout << ' ' << names[c] << ' ' << counts[c];
  std::cout << "; " << failures_shown << " failures reported, " << saves_written
            << " saves written\n";
}

}  // namespace
}  // namespace quillory::windows
