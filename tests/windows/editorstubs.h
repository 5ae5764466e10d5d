#pragma once

// Stand-ins for the platform services the editor and help windows are built with: message boxes
// that record instead of waiting, a clock that stands still, and a dialog and printer they never
// use. Files are real ones, in a temporary folder that serves as the data folder.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "platform/clock.h"
#include "platform/commondialog.h"
#include "platform/linereader.h"
#include "platform/messagebox.h"
#include "platform/printer.h"
#include "windows/services.h"

namespace quillory::windows::testing {

struct Message {
  QString text;
  platform::MessageStyle style;
  QString title;
};

class RecordedMessages final : public platform::MessageBoxes {
 public:
  void Show(QWidget*, const QString& text, platform::MessageStyle style,
            const QString& title) override {
    shown.push_back({text, style, title});
  }
  std::vector<Message> shown;
};

class FixedClock final : public platform::Clock {
 public:
  platform::TimeOfDay Now() const override { return time; }
  platform::TimeOfDay time{14, 5};
};

class UnusedDialog final : public platform::CommonDialog {
 public:
  void ShowOpen(QWidget*) override {}
  void ShowPrinter(QWidget*) override {}
};

class UnusedPrinter final : public platform::Printer {
 public:
  void SetFontSize(float) override {}
  void SetFontName(std::string_view) override {}
  void SetFontBold(bool) override {}
  void SetCurrentX(float) override {}
  void SetCurrentY(float) override {}
  float CurrentX() const override { return 0; }
  float CurrentY() const override { return 0; }
  void SetEncoding(platform::Encoding) override {}
  void SetClipRight(float) override {}
  void Print(std::string_view) override {}
  bool EndDoc(std::string*) override { return true; }
};

struct StubServices {
  QTemporaryDir dir;
  platform::DiskTextFiles files;
  RecordedMessages messages;
  UnusedDialog dialog;
  UnusedPrinter printer;
  FixedClock clock;
  Services services{files, messages, dialog, printer, clock, dir.path()};

  QString Path(const QString& name) const { return dir.filePath(name); }
};

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Lets the events run until `window` is the program's active window. A window owned by the active
// window counts as active for QWindow already, so QTest::qWaitForWindowActive would not wait.
inline bool BecomesActive(QWidget* window) {
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace quillory::windows::testing
