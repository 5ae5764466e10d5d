// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/quillorysetup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "booklet/format.h"
#include "booklet/paging.h"
#include "booklet/spreadprinter.h"
#include "qt/activation.h"
#include "qt/commondialog.h"
#include "qt/messagebox.h"
#include "qt/qttext.h"
#include "qt/recentbooks.h"
#include "qt/settings.h"
#include "qt/translations.h"
#include "windows/bookdrop.h"
#include "windows/bookfolder.h"
#include "windows/bookletlayoutdialog.h"
#include "windows/bookletprinting.h"
#include "windows/bookloader.h"
#include "windows/controlsaccessible.h"
#include "windows/counts.h"
#include "windows/cutrows.h"
#include "windows/formcontrols.h"
#include "windows/keptsave.h"
#include "windows/layoutchoices.h"
#include "windows/ownwindow.h"
#include "windows/pagemodel.h"
#include "windows/pageprinting.h"
#include "windows/quilloryhelp.h"
#include "windows/quillorytextedit.h"
#include "windows/rowlistview.h"
#include "windows/shortcuts.h"
#include "windows/twips.h"
#include "windows/windowplace.h"

namespace quillory::windows {
namespace {

constexpr char kRowsTip[] =
    QT_TRANSLATE_NOOP("quillory::windows::QuillorySetup", "Displays unformatted text");
constexpr char kPageFieldTip[] = QT_TRANSLATE_NOOP("quillory::windows::QuillorySetup",
                                                   "Sets page to load for viewing and printing");

// Commands that leave the book alone, which stay available while one loads.
constexpr const char* kCommandsDuringLoad[] = {"mnuPrinterSetup", "mnuHelp"};

// Both paths name one file, however they spell it.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

QuillorySetup::QuillorySetup(const Services& services, QWidget* parent)
    : QMainWindow(parent), services_(services) {
  setObjectName(QStringLiteral("QuillorySetup"));
  setFont(FormFont());
  setAcceptDrops(true);
  BuildControls();
  BuildMenu();
  ShowTitle();
  // The controls' area opens at its first size, with the menu bar above it, and grows with the
  // window; afterwards the window opens where the user left it.
  WindowPlace::Keep(this, services_.settings,
                    QSize(Twips(14940), Twips(9270) + menuBar()->sizeHint().height()));

  // The print settings hold the default font from the start, even where the window system never
  // reports the first activation.
  Activate();
  qt::WatchActivation(this, [this] { Activate(); });
}

// The rows' list reads the book, which goes before the window's children do.
QuillorySetup::~QuillorySetup() { lstBookRows_->SetRows({}); }

void QuillorySetup::BuildControls() {
  auto* area = new QWidget(this);
  // Before any control is made: Qt keeps the screen readers' view of the area from the first
  // asking.
  KeepHiddenControlsOut(area);
  setCentralWidget(area);

  txtBookTextFile_ = new QLineEdit(area);
  txtBookTextFile_->setObjectName(QStringLiteral("txtBookTextFile"));
  txtBookTextFile_->setReadOnly(true);
  // Read only, it is no stop for Tab; a click still takes the focus, to select and copy the path.
  txtBookTextFile_->setFocusPolicy(Qt::ClickFocus);
  txtBookTextFile_->setToolTip(tr("Currently Loaded Text File"));
  txtBookTextFile_->setAccessibleName(tr("Currently loaded text file"));
  txtBookTextFile_->installEventFilter(this);
  QPalette shaded = txtBookTextFile_->palette();
  // The grey of the system's scroll bars tells the field apart as one not typed into.
  shaded.setColor(QPalette::Base, shaded.color(QPalette::Button));
  txtBookTextFile_->setPalette(shaded);

  lstBookRows_ = new RowListView(area);
  lstBookRows_->setObjectName(QStringLiteral("LstText"));
  lstBookRows_->setFont(ListFont());
  lstBookRows_->setToolTip(tr(kRowsTip));
  lstBookRows_->setAccessibleName(tr("Unformatted text"));
  LetGrow(lstBookRows_, TwipsSize(2400, 600));
  loader_ = new BookLoader(services_.files, this);

  page_models_ = {new PageModel(this), new PageModel(this)};
  lstPages_[0] = MakeList(area, "lstPages(0)", tr("Left hand Page"), page_models_[0]);
  lstPages_[1] = MakeList(area, "lstPages(1)", tr("Right hand Page"), page_models_[1]);
  lstPages_[0]->setAccessibleName(tr("Left hand page"));
  lstPages_[1]->setAccessibleName(tr("Right hand page"));
  for (QListView* page : lstPages_) LetGrow(page, TwipsSize(2400, 1800));

  lblCurrentPage_ = new QLabel(tr("Current Page"), area);
  lblCurrentPage_->setObjectName(QStringLiteral("Label1"));

  txtThisPage_ = new QLineEdit(QStringLiteral("1"), area);
  txtThisPage_->setObjectName(QStringLiteral("txtThisPage"));
  txtThisPage_->setAlignment(Qt::AlignCenter);
  txtThisPage_->setToolTip(tr(kPageFieldTip));
  // Room for a page number of five digits, at least the field's first width.
  txtThisPage_->setFixedWidth(
      std::max(Twips(375), txtThisPage_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                               2 * txtThisPage_->fontMetrics().averageCharWidth()));
  // The label beside the field is what a screen reader calls it.
  lblCurrentPage_->setBuddy(txtThisPage_);
  txtThisPage_->installEventFilter(this);
  // A file dropped on the page field is a book for the window, not text for the field.
  txtThisPage_->setAcceptDrops(false);
  // The field edits the page of the state: whatever puts text in it sets the page.
  connect(txtThisPage_, &QLineEdit::textChanged, this,
          [this](const QString& text) { state_.SetPage(text.toStdString()); });
  connect(txtThisPage_, &QLineEdit::textEdited, this, [this](const QString& text) {
    state_.SetPage(text.toStdString());  // a typed page may come before textChanged
    if (state_.HasBook()) PagesShow();
  });

  // Under the page field: long lines wrapped into rows that fit the paper, instead of cut off.
  chkWrap_ = new QCheckBox(tr("&Wrap long lines"), area);
  chkWrap_->setObjectName(QStringLiteral("chkWrap"));
  chkWrap_->setToolTip(
      tr("Lines too long for a page go on in the rows below instead of being "
         "cut off at the fold and the paper's edge"));
  if (services_.settings) {
    state_.SetWrapLines(services_.settings->Recall(qt::choices::kWrapLines).value_or(false));
  }
  chkWrap_->setChecked(state_.wrap_lines());
  // Every print takes the sheet's layout from the state: Booklet Layout's choices as remembered,
  // the backs' for the printer chosen.
  if (services_.settings) state_.SetSheetLayout(RecallSheetLayout(*services_.settings));
  connect(chkWrap_, &QCheckBox::toggled, this, &QuillorySetup::WrapLinesChanged);

  // Beside it, how long the booklet is: what a print takes in paper.
  lblBookCount_ = new QLabel(area);
  lblBookCount_->setObjectName(QStringLiteral("lblBookCount"));
  lblBookCount_->hide();

  // The two hidden ones hold state only, outside the layout and out of a screen reader's reach
  // (KeepHiddenControlsOut above).
  txtLines_ = new QLineEdit(area);
  txtLines_->setObjectName(QStringLiteral("txtLines"));
  txtLines_->setGeometry(TwipsRect(8880, 9360, 735, 225));
  txtLines_->setEnabled(false);
  txtLines_->hide();

  LblFonts_ = new QLabel(QStringLiteral("LblFonts"), area);
  LblFonts_->setObjectName(QStringLiteral("LblFonts"));
  LblFonts_->setGeometry(TwipsRect(4560, 9120, 1095, 255));
  LblFonts_->setFont(ListFont());
  LblFonts_->hide();

  LayOutControls(area);
}

// The path and the rows above the left page, the page field and the choices above the right one;
// at the first size everything stands where it always stood, and the lists take what the window
// grows by, the rows a sixth of it and the pages the rest.
void QuillorySetup::LayOutControls(QWidget* area) {
  auto* page_field = new QHBoxLayout;
  page_field->setSpacing(Twips(465));
  page_field->addWidget(lblCurrentPage_);
  page_field->addWidget(txtThisPage_);
  page_field->addStretch();

  choices_ = new QVBoxLayout;
  choices_->setContentsMargins(Twips(345), Twips(600), Twips(120), Twips(120));
  choices_->setSpacing(Twips(75));
  auto* wrap_and_count = new QHBoxLayout;
  wrap_and_count->setSpacing(Twips(345));
  wrap_and_count->addWidget(chkWrap_);
  wrap_and_count->addWidget(lblBookCount_);
  wrap_and_count->addStretch();

  choices_->addLayout(page_field);
  choices_->addLayout(wrap_and_count);
  choices_->addStretch();

  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(txtBookTextFile_, 0, 0);
  grid->addWidget(lstBookRows_, 1, 0);
  grid->addLayout(choices_, 0, 1, 2, 1);
  grid->addWidget(lstPages_[0], 2, 0);
  grid->addWidget(lstPages_[1], 2, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1320);
  grid->setRowStretch(2, 7620);
}

void QuillorySetup::ShowTitle() {
  // The book names the window, so that two of them are told apart in the task bar.
  if (!state_.HasBook()) {
    setWindowFilePath({});
    setWindowTitle(tr("Quillory"));
    return;
  }
  const QString path = state_.ShownPath();
  setWindowFilePath(path);
  setWindowTitle(tr("%1 — Quillory").arg(TitleText(QFileInfo(path).fileName())));
}

void QuillorySetup::BuildMenu() {
  const auto add = [this](const char* caption, const char* name, QList<QKeySequence> keys,
                          void (QuillorySetup::*handler)()) {
    QAction* action = menuBar()->addAction(tr(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, handler);
  };
  add(QT_TR_NOOP("&Load Text File"), "mnuLoadTextFile",
      CommandKeys(Qt::CTRL | Qt::Key_O, QKeySequence::Open), &QuillorySetup::LoadTextFile);
  add(QT_TR_NOOP("&Printer Setup"), "mnuPrinterSetup", {}, &QuillorySetup::PrinterSetup);
  add(QT_TR_NOOP("Booklet La&yout…"), "mnuBookletLayout", {}, &QuillorySetup::BookletLayout);
  add(QT_TR_NOOP("Print &This Page"), "mnuPrintPages",
      CommandKeys(Qt::CTRL | Qt::Key_P, QKeySequence::Print), &QuillorySetup::PrintThisPage);
  add(QT_TR_NOOP("Print &Booklet"), "mnuPrintBooklet",
      CommandKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &QuillorySetup::PrintBooklet);
  add(QT_TR_NOOP("Print in &Sections"), "mnuPrintSections", {}, &QuillorySetup::PrintInSections);
  add(QT_TR_NOOP("&Edit Pages"), "mnuEditPages", CommandKeys(Qt::CTRL | Qt::Key_E),
      &QuillorySetup::EditPages);
  add(QT_TR_NOOP("&Help"), "mnuHelp", CommandKeys(Qt::Key_F1, QKeySequence::HelpContents),
      &QuillorySetup::Help);

  // Quit has no place in the menu bar, only its keys, which work in every window of the program.
  auto* quit = new QAction(this);
  quit->setObjectName(QStringLiteral("actQuit"));
  quit->setShortcuts(CommandKeys(Qt::CTRL | Qt::Key_Q, QKeySequence::Quit));
  quit->setShortcutContext(Qt::ApplicationShortcut);
  addAction(quit);
  connect(quit, &QAction::triggered, this, &QWidget::close);
}

void QuillorySetup::dragEnterEvent(QDragEnterEvent* event) {
  // Any drop of files is taken, so that one which cannot be loaded is told why.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void QuillorySetup::dropEvent(QDropEvent* event) {
  const BookDrop drop = DroppedBook(event->mimeData()->urls());
  event->acceptProposedAction();
  if (drop.path.empty()) {
    services_.messages.Show(this, drop.refusal, qt::MessageStyle::kExclamation, tr("Error"));
    return;
  }
  // As Load Text File loads the file its dialog chose.
  if (LoadFile(drop.path)) PagesShow();
}

void QuillorySetup::closeEvent(QCloseEvent* event) {
  // Each editor settles its unsaved changes first; one that keeps editing keeps every window open.
  // Windows never opened need no asking.
  QuilloryTextEdit* const editors[] = {text_edit_, help_ ? help_->HelpEdit() : nullptr};
  for (QuilloryTextEdit* editor : editors) {
    if (editor && !editor->MayClose()) {
      event->ignore();
      return;
    }
  }
  for (QWidget* other : {static_cast<QWidget*>(editors[0]), static_cast<QWidget*>(editors[1]),
                         static_cast<QWidget*>(help_)}) {
    if (other) other->close();
  }
  QMainWindow::closeEvent(event);
  // The program ends with its main window, whatever else is still open.
  QCoreApplication::quit();
}

bool QuillorySetup::eventFilter(QObject* watched, QEvent* event) {
  // A text field takes keys such as Ctrl+E (the end of the line) before the window's commands;
  // the keys of a command are the command's, whichever field has the focus.
  if ((watched == txtBookTextFile_ || watched == txtThisPage_) &&
      event->type() == QEvent::ShortcutOverride && IsCommandKey(*static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }
  // Every click in the page field steps the page, one that only places the cursor as well.
  if (watched == txtThisPage_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton &&
        txtThisPage_->rect().contains(mouse->position().toPoint())) {
      PageFieldClick();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool QuillorySetup::IsCommandKey(const QKeyEvent& key) const {
  const QKeySequence pressed(key.keyCombination());
  QList<QAction*> commands = menuBar()->actions();
  commands << actions();
  return std::any_of(commands.begin(), commands.end(), [&](const QAction* command) {
    return command->shortcuts().contains(pressed);
  });
}

void QuillorySetup::Activate() {
  state_.ResetPrintSettings();
  QFont font(QString::fromStdString(state_.print_settings().font_name));
  font.setPointSizeF(state_.print_settings().font_size);
  LblFonts_->setFont(font);
}

bool QuillorySetup::LoadFile(const std::string& path) {
  if (path.empty()) {
    // Nothing to read: only the count changes, as soon as a load still running has ended.
    loader_->WaitUntilIdle();
    state_.ForgetPath(services_.files);
    ShowBookState();
    return true;
  }
  OfferKeptText(this, services_.messages, path);
  PauseBookCommands();
  bool loaded = false;
  loader_->Load(path, LayoutFormat(),
                [&](booklet::LoadStatus status, const platform::FileError& error,
                    booklet::Book& book) { loaded = TakeBook(path, status, error, book); });
  ResumeBookCommands();
  return loaded;
}

bool QuillorySetup::TakeBook(const std::string& path, booklet::LoadStatus status,
                             const platform::FileError& error, booklet::Book& book) {
  if (status == booklet::LoadStatus::kCancelled) return false;
  if (status != booklet::LoadStatus::kLoaded) {
    services_.messages.Show(
        this,
        tr("The book file could not be read.\n\n%1\n%2")
            .arg(BookState::Shown(error.path), QString::fromStdString(error.reason)),
        qt::MessageStyle::kExclamation, tr("Error"));
    return false;
  }
  lstBookRows_->SetRows({});  // lets go of the old rows before they go
  state_.TakeBook(path, book);
  loader_->Dispose(std::move(book));
  RememberBookFolder(services_.settings, services_.data_dir, QFile::decodeName(path.c_str()));
  if (services_.recent) services_.recent->Add(QFile::decodeName(path.c_str()));
  ShowBookState();
  ShowRows();
  return true;
}

void QuillorySetup::ShowBookState() {
  txtBookTextFile_->setText(state_.ShownPath());
  const std::int64_t count = state_.book().row_count.value_or(0);
  txtLines_->setText(QString::number(count));
  // The hidden count field is out of a screen reader's reach; the rows' list tells the count.
  lstBookRows_->setAccessibleDescription(count == 1 ? tr("1 row")
                                                    : tr("%1 rows").arg(Count(count)));
  ShowTitle();
  const std::int64_t pages = state_.HasBook() ? booklet::PageTotal(state_.book()) : 0;
  const std::int64_t sheets = pages / booklet::Format::kPagesPerSheet;
  lblBookCount_->setText(pages == 0 ? QString()
                         : sheets == 1
                             ? tr("%1 pages on 1 sheet").arg(Count(pages))
                             : tr("%1 pages on %2 sheets").arg(Count(pages), Count(sheets)));
  // Without a book there is nothing to count, nor to announce.
  lblBookCount_->setVisible(pages > 0);
}

void QuillorySetup::ShowRows() {
  const booklet::Document& rows = state_.book().rows;
  lstBookRows_->SetRows({rows.size(), [&rows](std::int64_t row) {
                           return qt::DecodeShownText(rows.Row(row), rows.encoding());
                         }});
}

void QuillorySetup::PauseBookCommands() {
  if (loads_running_++ > 0) return;
  for (QAction* action : menuBar()->actions()) {
    const QString name = action->objectName();
    const bool stays = std::any_of(std::begin(kCommandsDuringLoad), std::end(kCommandsDuringLoad),
                                   [&](const char* kept) { return name == QLatin1String(kept); });
    if (stays || !action->isEnabled()) continue;
    action->setEnabled(false);
    paused_commands_ << action;
  }
}

void QuillorySetup::ResumeBookCommands() {
  if (--loads_running_ > 0) return;
  for (QAction* action : paused_commands_) action->setEnabled(true);
  paused_commands_.clear();
}

booklet::Spread QuillorySetup::PagesShow() {
  const booklet::Book& book = state_.book();
  const booklet::Spread spread = booklet::PagesShow(book, state_.page());
  page_models_[0]->SetPage(book, spread.left);
  page_models_[1]->SetPage(book, spread.right);
  ShowPageField(spread.in_booklet);
  return spread;
}

void QuillorySetup::ShowPageField(bool in_booklet) {
  // A number that names no page is shown in red, and the tooltip says which pages there are.
  const bool marked = !in_booklet && state_.HasBook();
  QPalette palette = txtThisPage_->palette();
  palette.setColor(QPalette::Text, marked ? QColor(Qt::red) : QPalette().color(QPalette::Text));
  txtThisPage_->setPalette(palette);
  txtThisPage_->setToolTip(
      marked ? tr("%1\nThis is no page: %2")
                   .arg(tr(kPageFieldTip), PagePrinting::PagesThatExist(state_.book()))
             : tr(kPageFieldTip));
}

void QuillorySetup::LoadTextFile() {
  const std::optional<std::string> chosen = services_.dialog.ShowOpen(
      this,
      QFile::encodeName(OpenDialogFolder(services_.settings, services_.data_dir)).toStdString(),
      (tr("Text files") + QStringLiteral("|*.txt|") + tr("All files") + QStringLiteral("|*"))
          .toStdString());
  // After a cancel the current book is read again, so the window shows the file as it is now.
  if (LoadFile(chosen.value_or(state_.path()))) PagesShow();
}

void QuillorySetup::PrinterSetup() {
  const booklet::Format before = LayoutFormat();
  services_.dialog.ShowPrinter(this, state_.path());
  // Each printer has its own turn and shift of the backs.
  if (services_.settings) {
    state_.SetSheetLayout(
        WithBacksOf(*services_.settings, BacksPrinter(*services_.settings), state_.sheet_layout()));
  }
  // Other paper holds rows of another width.
  if (LayoutFormat().wrap_width != before.wrap_width) LayOutAgain();
}

void QuillorySetup::BookletLayout() {
  if (!layout_dialog_) {
    layout_dialog_ = new BookletLayoutDialog(this);
    connect(layout_dialog_, &QDialog::accepted, this,
            [this] { TakeSheetLayout(layout_dialog_->Layout()); });
  }
  layout_dialog_->SetLayout(state_.sheet_layout());
  layout_dialog_->SetBacksPrinter(services_.settings ? BacksPrinter(*services_.settings)
                                                     : QString());
  // Window-modal, and the window's events go on while it is open.
  layout_dialog_->open();
}

void QuillorySetup::TakeSheetLayout(const booklet::SheetLayout& layout) {
  const booklet::Format before = LayoutFormat();
  state_.SetSheetLayout(layout);
  if (services_.settings) RememberSheetLayout(*services_.settings, layout);
  // The space at the fold and the paper change how wide a page's rows are.
  if (LayoutFormat().wrap_width != before.wrap_width) LayOutAgain();
}

booklet::Format QuillorySetup::LayoutFormat() {
  booklet::Format format = state_.LayoutFormat(
      state_.wrap_lines() ? booklet::WrapWidth(services_.printer, state_.print_settings()) : 0);
  // Each page's header in the user's language: "Page  12", "Seite  12".
  format.header_text = qt::HeaderText();
  return format;
}

void QuillorySetup::WrapLinesChanged(bool wrap) {
  if (wrap == state_.wrap_lines()) return;
  state_.SetWrapLines(wrap);
  if (services_.settings) services_.settings->Remember(qt::choices::kWrapLines, wrap);
  LayOutAgain();
}

void QuillorySetup::LayOutAgain() {
  if (!state_.HasBook() || !LoadFile(std::string(state_.path()))) return;
  if (PagesShow().in_booklet) return;
  txtThisPage_->setText(QStringLiteral("1"));  // the page is gone from the shorter booklet
  PagesShow();
}

void QuillorySetup::PrintThisPage() {
  PagePrinting printing(services_, this,
                        {.show_spread = [this] { return PagesShow(); },
                         .select_row =
                             [this](int row) {
                               SelectRow(lstPages_[0], row);
                               SelectRow(lstPages_[1], row);
                             },
                         .set_page = [this](const QString& text) { txtThisPage_->setText(text); }});
  printing.Run(state_);
  if (printing.WrapAsked()) WrapLongLinesForPrint(tr("Print This Page"));
}

void QuillorySetup::PrintBooklet() { RunBookletPrinting(false); }

void QuillorySetup::PrintInSections() { RunBookletPrinting(true); }

void QuillorySetup::RunBookletPrinting(bool ask_sections) {
  BookletPrinting printing(services_, this);
  printing.Run(state_, ask_sections);
  // The book is laid out again only once the command is over, so nothing it held goes stale.
  if (printing.WrapAsked()) WrapLongLinesForPrint(tr("Print Booklet"));
}

void QuillorySetup::WrapLongLinesForPrint(const QString& title) {
  chkWrap_->setChecked(true);  // lays the book out again and remembers the choice
  TellLinesAreWrapped(services_.messages, this, title);
}

void QuillorySetup::PageFieldClick() {
  const auto step = booklet::StepPage(state_.book(), state_.page(), state_.HasBook());
  if (!step) return;
  txtThisPage_->setText(QString::fromStdString(step->page_text));
  if (step->show_spread) PagesShow();
}

// ---- The editor and help windows ----

void QuillorySetup::EditPages() {
  if (!state_.HasBook()) return;
  TextEdit()->SetCurrentFile(state_.path());
  TextEdit()->Open();
}

void QuillorySetup::Help() { HelpWindow()->Open(); }

// The other windows are made when first needed: the start shows the main window alone.
QuilloryTextEdit* QuillorySetup::TextEdit() const {
  if (!text_edit_) {
    auto* self = const_cast<QuillorySetup*>(this);
    text_edit_ = new QuilloryTextEdit(kBookEditor, services_, self);
    connect(text_edit_, &QuilloryTextEdit::Saved, self, &QuillorySetup::BookSaved);
  }
  return text_edit_;
}

QuilloryHelp* QuillorySetup::HelpWindow() const {
  if (!help_) {
    auto* self = const_cast<QuillorySetup*>(this);
    help_ = new QuilloryHelp(services_, self);
    connect(help_->HelpEdit(), &QuilloryTextEdit::Saved, self, &QuillorySetup::BookSaved);
  }
  return help_;
}

void QuillorySetup::BookSaved(const std::string& path) {
  // The lists and the print are never older than the book file.
  if (!state_.HasBook() || !SameFile(path, state_.path())) return;
  LayOutAgain();
}

}  // namespace quillory::windows
