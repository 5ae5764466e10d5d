// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>

class QSettings;

namespace quillory::qt {

// One choice the program remembers between runs: its key in the settings file and the type of its
// value (QString, QStringList, int, bool or double).
template <class T>
struct Choice {
  const char* key;
};

// The remembered choices. Remembering one more is one more line here.
namespace choices {
inline constexpr Choice<QString> kPrinterName{"printer/name"};  // chosen in Printer Setup
inline constexpr Choice<QString> kPrintFile{"printer/file"};    // Print to File's file, when chosen
// Not remembered any more: a count kept for ever printed every later document that many times,
// unseen. The key an earlier version left is dropped.
inline constexpr Choice<int> kCopies{"printer/copies"};
inline constexpr Choice<QString> kBookFolder{"books/folder"};       // of the book loaded last
inline constexpr Choice<QStringList> kRecentBooks{"books/recent"};  // the last ten, newest first
// How the paper goes through each printer, by the printer's name: the answer given last.
inline constexpr Choice<QString> kPaperPass{"paper"};
// Whether long lines are wrapped into rows of the print font's width instead of cut off.
inline constexpr Choice<bool> kWrapLines{"layout/wrap"};
// Where each window stood and how large it was when it closed last, by the window's name.
inline constexpr Choice<QString> kWindowPlace{"windows"};
// Booklet Layout's choices for every book: the space at the fold and the paper's thickness in
// millimetres, the paper by its name (none for the printer's own), and the marks.
inline constexpr Choice<double> kGutter{"layout/gutter"};
inline constexpr Choice<double> kPaperThickness{"layout/paper-thickness"};
inline constexpr Choice<QString> kPaperName{"layout/paper"};
inline constexpr Choice<bool> kMarks{"layout/marks"};
// Booklet Layout's choices for each printer, by the printer's name (none for a file, or before a
// printer is chosen): the backs turned, and their shift in millimetres.
inline constexpr Choice<bool> kTurnBacks{"backs/turn"};
inline constexpr Choice<double> kBackShiftX{"backs/shift-x"};
inline constexpr Choice<double> kBackShiftY{"backs/shift-y"};
}  // namespace choices

// The user's remembered choices, in $XDG_CONFIG_HOME/quillory/quillory.conf (usually
// ~/.config/quillory/). A file that cannot be read or written never stops the program: each
// choice it cannot give is simply not remembered, and nothing is said. Anything at the path that
// is not a regular file (a named pipe, a device, a folder) is not read at all, which is said on
// standard error: every choice has its default.
class Settings {
 public:
  // The user's own settings file.
  Settings();
  // The settings file at `path`.
  explicit Settings(const QString& path);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // The value remembered for `choice` (for the printer or item `which`, where a choice is kept
  // for each), or nothing when none is, or when it is not a value of its type.
  template <class T>
  std::optional<T> Recall(Choice<T> choice, const QString& which = {}) const {
    const QVariant value = Read(choice.key, which);
    if (!value.isValid()) return std::nullopt;
    if constexpr (std::is_same_v<T, QString>) {
      if (!value.canConvert<QString>()) return std::nullopt;
      return value.toString();
    } else if constexpr (std::is_same_v<T, QStringList>) {
      if (!value.canConvert<QStringList>()) return std::nullopt;
      return value.toStringList();
    } else if constexpr (std::is_same_v<T, bool>) {
      const QString text = value.toString();
      if (text == QLatin1String("true")) return true;
      if (text == QLatin1String("false")) return false;
      return std::nullopt;
    } else if constexpr (std::is_same_v<T, double>) {
      // Written with a point whatever the locale, and read the same way.
      bool ok = false;
      const double number = value.toString().toDouble(&ok);
      return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    } else {
      static_assert(std::is_same_v<T, int>);
      bool ok = false;
      const int number = value.toString().toInt(&ok);
      return ok ? std::optional<int>(number) : std::nullopt;
    }
  }

  template <class T>
  void Remember(Choice<T> choice, const T& value, const QString& which = {}) {
    if constexpr (std::is_same_v<T, double>) {
      // The shortest text that reads back as the same number, with a point in every locale.
      Write(choice.key, which, QString::number(value, 'g', QLocale::FloatingPointShortest));
    } else {
      Write(choice.key, which, QVariant::fromValue(value));
    }
  }

  template <class T>
  void Forget(Choice<T> choice, const QString& which = {}) {
    Write(choice.key, which, QVariant());
  }

  // The settings file.
  const QString& Path() const { return path_; }

 private:
  QVariant Read(const char* key, const QString& which) const;
  // An invalid value removes the key.
  void Write(const char* key, const QString& which, const QVariant& value);
  // The file, opened at the first use; null when what is at the path is no regular file.
  QSettings* File() const;

  QString path_;
  mutable std::unique_ptr<QSettings> file_;
  mutable bool refused_ = false;
};

// Print to File's remembered file, where it is a full path. A relative one, as a settings file
// written by hand may hold, would name a file in whatever folder the program was started in: it
// counts as no file chosen.
std::optional<QString> RecallPrintFile(const Settings& settings);

}  // namespace quillory::qt
