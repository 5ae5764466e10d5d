#pragma once

#include <QMainWindow>
#include <array>
#include <string>

#include "booklet/book.h"
#include "booklet/spread.h"
#include "windows/services.h"

class QLabel;
class QLineEdit;
class QListView;

namespace quillory::windows {

class DocumentModel;
class PageModel;
class QuilloryHelp;
class QuilloryTextEdit;

// The main window: it holds the book state (the book path, the document rows and their count, the
// page field and the two page lists of the current spread) and carries the commands of the program
// in its menu bar.
class QuillorySetup final : public QMainWindow {
  Q_OBJECT

 public:
  explicit QuillorySetup(const Services& services, QWidget* parent = nullptr);
  ~QuillorySetup() override;

  // Paginates the book file at `path` into the document rows and sets the row count; an empty
  // path sets the count to 0 and keeps the rows. A book that cannot be read is reported and
  // changes nothing. False when it was not read.
  bool LoadFile(const std::string& path);

  // Fills the two page lists with the spread of the page in the page field, and returns it; its
  // rows are views into the document rows.
  booklet::Spread PagesShow();

  const booklet::Book& book() const { return book_; }
  QuilloryTextEdit* TextEdit() const { return text_edit_; }
  QuilloryHelp* HelpWindow() const { return help_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();

  void Activate();
  void LoadTextFile();
  void PrinterSetup();
  void PrintThisPage();
  void PrintBooklet();
  void PageFieldClick();
  void ShowPageField(bool in_booklet);
  QString PagesThatExist() const;

  // The editor and help windows are opened from here.
  void EditPages();
  void Help();

  Services services_;
  booklet::Book book_;

  QLineEdit* txtBookTextFile_ = nullptr;
  QListView* LstText_ = nullptr;
  QLineEdit* txtLines_ = nullptr;
  QLineEdit* txtThisPage_ = nullptr;
  std::array<QListView*, 2> lstPages_{};
  QLabel* Label1_ = nullptr;
  QLabel* LblFonts_ = nullptr;
  DocumentModel* rows_model_ = nullptr;
  std::array<PageModel*, 2> page_models_{};

  // The other windows, owned by this one and opened from its menu.
  QuilloryTextEdit* text_edit_ = nullptr;
  QuilloryHelp* help_ = nullptr;
};

}  // namespace quillory::windows
