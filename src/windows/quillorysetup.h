// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMainWindow>
#include <array>
#include <string>

#include "booklet/book.h"
#include "booklet/spread.h"
#include "windows/bookstate.h"
#include "windows/services.h"

class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QVBoxLayout;

namespace quillory::windows {

class BookletLayoutDialog;
class BookLoader;
class PageModel;
class QuilloryHelp;
class QuilloryTextEdit;
class RowListView;

// The main window: its controls show the book state (the book path, the document rows and their
// count, the page field, the print settings) and the two page lists of the current spread, and it
// carries the commands of the program in its menu bar.
class QuillorySetup final : public QMainWindow {
  Q_OBJECT

 public:
  explicit QuillorySetup(const Services& services, QWidget* parent = nullptr);
  ~QuillorySetup() override;

  // Paginates the book file at `path` into the document rows and sets the row count; an empty
  // path sets the count to 0 and keeps the rows. A book that cannot be read is reported and
  // changes nothing. False when it was not read.
  //
  // Synchronous: the book is read on a loading thread while this waits with the events running,
  // so the window keeps painting; the commands that use the book wait meanwhile, and a load that
  // takes a while shows its progress with Cancel (a cancelled load changes nothing and returns
  // false). The current book stays until the new one is complete, then the window takes it in
  // one step. A load already running, one begun from another window, is waited for first.
  bool LoadFile(const std::string& path);

  // Fills the two page lists with the spread of the page in the page field, and returns it; its
  // rows are views into the document rows.
  booklet::Spread PagesShow();

  const booklet::Book& book() const { return state_.book(); }
  const BookState& state() const { return state_; }
  // The book editor and the help window, made at the first call.
  QuilloryTextEdit* TextEdit() const;
  QuilloryHelp* HelpWindow() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closing the main window closes the others and ends the program, once the editors have
  // settled their unsaved changes.
  void closeEvent(QCloseEvent* event) override;
  // A text file dropped on the window loads as Load Text File loads it.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildControls();
  void LayOutControls(QWidget* area);
  void BuildMenu();
  // "book.txt — Quillory" with a book, "Quillory" before one.
  void ShowTitle();
  // The key is one of a command of the window (a menu command's, or Quit's).
  bool IsCommandKey(const QKeyEvent& key) const;

  void Activate();
  void LoadTextFile();
  // Takes a loaded book in place of the current one, or reports why there is none.
  bool TakeBook(const std::string& path, booklet::LoadStatus status,
                const platform::FileError& error, booklet::Book& book);
  // The controls show the state: the path field, the row count and the document rows.
  void ShowBookState();
  void ShowRows();
  // While a book loads, the commands that would use it are disabled; nested loads count.
  void PauseBookCommands();
  void ResumeBookCommands();
  void PrinterSetup();
  // Booklet Layout: its dialog shows the layout of the state; OK takes what it shows.
  void BookletLayout();
  // The layout chosen goes into the state and is remembered; the book is laid out again when
  // its rows' width changed.
  void TakeSheetLayout(const booklet::SheetLayout& layout);
  // The "Wrap long lines" choice changed: it is remembered, and the book laid out again.
  void WrapLinesChanged(bool wrap);
  // How the next book is laid out: with the width the print font has on the paper, when long
  // lines are wrapped.
  booklet::Format LayoutFormat();
  // Lays the loaded book out again, keeping the page when it is still in the booklet.
  void LayOutAgain();
  void PrintThisPage();
  void PrintBooklet();
  // Print Booklet, asking first for sections whatever the booklet's size.
  void PrintInSections();
  void RunBookletPrinting(bool ask_sections);
  // The answer Wrap Long Lines to rows that printing would cut: the box is checked, the book laid
  // out again, and the user told to print again.
  void WrapLongLinesForPrint(const QString& title);
  void PageFieldClick();
  void ShowPageField(bool in_booklet);

  // The editor and help windows are opened from here.
  void EditPages();
  void Help();
  // An editor saved the file at `path`: the book is loaded again when it is that file.
  void BookSaved(const std::string& path);

  Services services_;
  BookState state_;

  QLineEdit* txtBookTextFile_ = nullptr;
  RowListView* lstBookRows_ = nullptr;  // every row of the book, objectName "LstText"
  QLineEdit* txtLines_ = nullptr;
  QLineEdit* txtThisPage_ = nullptr;
  std::array<QListView*, 2> lstPages_{};
  QLabel* lblCurrentPage_ = nullptr;  // the page field's caption, objectName "Label1"
  QCheckBox* chkWrap_ = nullptr;
  QLabel* LblFonts_ = nullptr;
  QLabel* lblBookCount_ = nullptr;  // the book's pages and sheets
  // The page field, the choices and whatever else stands above the right-hand page.
  QVBoxLayout* choices_ = nullptr;
  std::array<PageModel*, 2> page_models_{};
  BookLoader* loader_ = nullptr;
  int loads_running_ = 0;
  QList<QAction*> paused_commands_;

  // The other windows, owned by this one and opened from its menu.
  mutable QuilloryTextEdit* text_edit_ = nullptr;
  mutable QuilloryHelp* help_ = nullptr;
  BookletLayoutDialog* layout_dialog_ = nullptr;  // made at the first Booklet Layout
};

}  // namespace quillory::windows
