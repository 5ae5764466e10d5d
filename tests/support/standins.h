// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stand-ins for the services the windows are built with: a common dialog that answers from a
// script, message boxes that record instead of waiting, a printer that records what it is asked to
// print and a clock that stands still. Files are real ones, in a temporary folder that also serves
// as the data folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "booklet/linereader.h"
#include "booklet/printer.h"
#include "platform/clock.h"
#include "qt/commondialog.h"
#include "qt/messagebox.h"
#include "support/qtpaths.h"
#include "support/recordingprinter.h"
#include "support/tempfolder.h"
#include "windows/services.h"

namespace quillory::support {

struct Message {
  QString text;
  qt::MessageStyle style;
  QString title;
};

class MessageLog final : public qt::MessageBoxes {
 public:
  void Show(QWidget*, const QString& text, qt::MessageStyle style, const QString& title) override {
    shown.push_back({text, style, title});
    if (on_show) on_show(shown.back());
  }
  // Each question takes the next scripted answer, or `cancel` when none is left; it is recorded
  // among the messages too.
  int Ask(QWidget*, const QString& text, const QStringList& answers_offered, int cancel,
          const QString& title) override {
    shown.push_back({text, qt::MessageStyle::kOkOnly, title});
    if (on_show) on_show(shown.back());
    asked.push_back(answers_offered);
    if (answers.empty()) return cancel;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // A question whose buttons the desktop places: its roles and its default are recorded too.
  int AskInRoles(QWidget* parent, const QString& text, const std::vector<qt::Answer>& offered,
                 int chosen, int cancel, const QString& title) override {
    std::vector<qt::AnswerRole> roles;
    for (const qt::Answer& answer : offered) roles.push_back(answer.role);
    asked_roles.push_back({std::move(roles), chosen});
    return MessageBoxes::AskInRoles(parent, text, offered, chosen, cancel, title);
  }
  // Each number asked for takes the next scripted one (nothing for a cancel), or the offer when
  // none is left.
  std::optional<int> AskNumber(QWidget*, const QString& text, int value, int least, int most,
                               const QString& title) override {
    shown.push_back({text, qt::MessageStyle::kOkOnly, title});
    asked_numbers.push_back({value, least, most});
    if (numbers.empty()) return value;
    const std::optional<int> number = numbers.front();
    numbers.pop_front();
    return number;
  }
  std::vector<Message> shown;
  // Told of each message and question as it is shown, while the program waits on it.
  std::function<void(const Message&)> on_show;
  std::vector<QStringList> asked;
  // For the questions asked through AskInRoles: each answer's role, and the default's index.
  std::vector<std::pair<std::vector<qt::AnswerRole>, int>> asked_roles;
  std::deque<int> answers;
  std::vector<std::array<int, 3>> asked_numbers;  // offered, least, most
  std::deque<std::optional<int>> numbers;
};

// Each ShowOpen takes the next answer: a path the user picks, or nothing for a cancel.
class ScriptedDialog final : public qt::CommonDialog {
 public:
  std::optional<std::string> ShowOpen(QWidget*, const std::string& start_dir,
                                      std::string_view filter) override {
    ++opens;
    seen_init_dir = start_dir;
    seen_filter = filter;
    if (answers.empty()) return std::nullopt;
    const std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowPrinter(QWidget*, const std::string& book_path) override {
    ++printer_setups;
    seen_book = book_path;
  }

  std::deque<std::optional<std::string>> answers;
  int opens = 0;
  int printer_setups = 0;
  std::string seen_book;  // the book Printer Setup proposed a PDF name for
  std::string seen_init_dir;
  std::string seen_filter;
};

// An afternoon time, so that the 12-hour clock shows.
class StoppedClock final : public platform::Clock {
 public:
  platform::TimeOfDay Now() const override { return time; }
  platform::TimeOfDay time{14, 5};
};

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A book file of these lines, each ended by CR LF.
inline bool WriteBook(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  return WriteBytes(path, bytes);
}

inline std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The services a window is built with: stand-ins, but for the files, which are real ones in a
// temporary folder that serves as the data folder too. Fixtures derive from it, so that the windows
// they hold are built after it.
struct StandInServices {
  QString Folder() const { return QtPath(folder.path()); }
  QString Path(const QString& name) const { return QDir(Folder()).filePath(name); }

  TempFolder folder;
  booklet::DiskTextFiles files;
  MessageLog messages;
  ScriptedDialog dialog;
  RecordingPrinter printer;
  StoppedClock clock;
  windows::Services services{files, messages, dialog, printer, clock, Folder()};
};

}  // namespace quillory::support
