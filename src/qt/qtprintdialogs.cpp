// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qtprintdialogs.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "qt/pagepainter.h"
#include "qt/qtprinter.h"

namespace quillory::qt {
namespace {

// Qt's print dialog offers no public way to follow the printer the user picks in it, nor to set its
// two-sided buttons once it is up: its printer list and those buttons are found by the names Qt's
// own form gives them. A Qt that renames them leaves the preset out (the print then asks about the
// sides before it sends anything), and the test of PresetBothSides fails.
constexpr char kPrinterList[] = "printers";
constexpr char kShortEdge[] = "duplexShort";
constexpr char kLongEdge[] = "duplexLong";
constexpr const char* kSidesButtons[] = {"noDuplex", "duplexLong", "duplexShort"};
constexpr char kPropertiesButton[] = "properties";

// The preview of the sheet sides before they print: Qt's preview widget, a line saying what it
// shows, and the buttons to print or close.
class PreviewWindow final : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(PreviewWindow)

 public:
  PreviewWindow(QPrinter* printer, QWidget* parent, const QString& title, const QString& note)
      : QDialog(parent) {
    setObjectName(QStringLiteral("bookletPreview"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QToolBar(this);
    layout->addWidget(tools);
    if (!note.isEmpty()) {
      auto* label = new QLabel(note, this);
      label->setObjectName(QStringLiteral("previewNote"));
      label->setWordWrap(true);
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
      layout->addWidget(label);
    }
    preview_ = new QPrintPreviewWidget(printer, this);
    preview_->setObjectName(QStringLiteral("previewPages"));
    layout->addWidget(preview_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print = buttons->addButton(tr("&Print…"), QDialogButtonBox::AcceptRole);
    print->setObjectName(QStringLiteral("previewPrint"));
    print->setDefault(true);
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const auto add = [&](const QString& text, QKeySequence keys, auto slot) {
      QAction* action = tools->addAction(text);
      action->setShortcut(keys);
      connect(action, &QAction::triggered, preview_, slot);
    };
    add(tr("Previous Page"), QKeySequence(QKeySequence::MoveToPreviousPage),
        [this] { preview_->setCurrentPage(preview_->currentPage() - 1); });
    add(tr("Next Page"), QKeySequence(QKeySequence::MoveToNextPage),
        [this] { preview_->setCurrentPage(preview_->currentPage() + 1); });
    tools->addSeparator();
    add(tr("Fit Width"), QKeySequence(), [this] { preview_->fitToWidth(); });
    add(tr("Whole Page"), QKeySequence(), [this] { preview_->fitInView(); });
    add(tr("Zoom In"), QKeySequence(QKeySequence::ZoomIn), [this] { preview_->zoomIn(); });
    add(tr("Zoom Out"), QKeySequence(QKeySequence::ZoomOut), [this] { preview_->zoomOut(); });

    // Two thirds of the screen, as large as a page needs to be read.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
      resize(screen->availableSize() * 2 / 3);
    }
  }

  QPrintPreviewWidget* preview() const { return preview_; }

 private:
  QPrintPreviewWidget* preview_;
};

// The print dialog of Print Booklet, opened on what Printer Setup chose. Qt shows the box of page
// ranges each time the dialog appears; the file chosen and the preset of the sides are put in then
// too.
class BookletDialog final : public QPrintDialog {
 public:
  BookletDialog(QPrinter* printer, QWidget* parent, bool both_sides, bool long_edge, bool to_file)
      : QPrintDialog(printer, parent),
        both_sides_(both_sides),
        long_edge_(long_edge),
        to_file_(to_file) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QPrintDialog::showEvent(event);
    if (std::exchange(to_file_, false)) ShowPrintToFile(*this);
    if (!paper_kept_) paper_kept_ = KeepPaperUnlessChosen(*this);
    if (both_sides_ && !preset_) preset_ = PresetBothSides(*this, long_edge_);
  }

 private:
  bool both_sides_;
  bool long_edge_;  // the backs are drawn turned for a printer that turns the long edge
  bool to_file_;    // until it is shown
  bool paper_kept_ = false;
  bool preset_ = false;
};

PrintChoice::Sides SidesOf(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation) {
  switch (duplex) {
    case QPrinter::DuplexNone:
      return PrintChoice::Sides::kOne;
    case QPrinter::DuplexLongSide:
      return PrintChoice::Sides::kLongEdge;
    case QPrinter::DuplexShortSide:
      return PrintChoice::Sides::kShortEdge;
    case QPrinter::DuplexAuto:
      break;
  }
  // The printer's own choice turns a landscape sheet on its short edge.
  return orientation == QPageLayout::Landscape ? PrintChoice::Sides::kShortEdge
                                               : PrintChoice::Sides::kLongEdge;
}

// The page set the dialog left among the printer's job options (CUPS's page-set), taken off them:
// a job of the program's sides is printed whole or not at all.
PrintChoice::PageSet TakePageSet(QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::NativeFormat) return PrintChoice::PageSet::kAll;
  const auto key = QPrintEngine::PrintEnginePropertyKey(kCupsOptionsProperty);
  QPrintEngine* engine = printer.printEngine();
  QStringList options = engine->property(key).toStringList();
  PrintChoice::PageSet set = PrintChoice::PageSet::kAll;
  for (qsizetype i = 0; i + 1 < options.size();) {
    if (options[i] != QLatin1String("page-set")) {
      i += 2;
      continue;
    }
    if (options[i + 1] == QLatin1String("odd")) set = PrintChoice::PageSet::kOdd;
    if (options[i + 1] == QLatin1String("even")) set = PrintChoice::PageSet::kEven;
    options.remove(i, 2);
  }
  if (set != PrintChoice::PageSet::kAll) engine->setProperty(key, options);
  return set;
}

}  // namespace

void ShowPrintToFile(QPrintDialog& dialog) {
  // Print to File is the list's last entry, found by the name Qt's form gives the list; the tests
  // of both dialogs fail when a Qt renames it.
  if (auto* printers = dialog.findChild<QComboBox*>(QString::fromLatin1(kPrinterList))) {
    printers->setCurrentIndex(printers->count() - 1);
  }
}

bool KeepPaperUnlessChosen(QPrintDialog& dialog) {
  auto* properties = dialog.findChild<QPushButton*>(QString::fromLatin1(kPropertiesButton));
  QPrinter* printer = dialog.printer();
  if (!properties || !printer) return false;
  const auto opened = std::make_shared<bool>(false);
  QObject::connect(properties, &QPushButton::clicked, &dialog, [opened] { *opened = true; });
  const QString shown = printer->printerName();
  const QPageSize paper = printer->pageLayout().pageSize();
  // After Qt's own handling of the accept, which has set the paper by then.
  QObject::connect(&dialog, &QDialog::accepted, &dialog, [printer, opened, shown, paper] {
    if (*opened || printer->outputFormat() != QPrinter::NativeFormat ||
        printer->printerName() != shown || !paper.isValid()) {
      return;
    }
    printer->setPageSize(paper);
  });
  return true;
}

bool PresetBothSides(QPrintDialog& dialog, bool long_edge) {
  auto* printers = dialog.findChild<QComboBox*>(QString::fromLatin1(kPrinterList));
  auto* edge =
      dialog.findChild<QRadioButton*>(QString::fromLatin1(long_edge ? kLongEdge : kShortEdge));
  if (!printers || !edge) return false;
  // Whatever the user sets is theirs; until then each printer that can shows the preset.
  auto chosen_by_user = std::make_shared<bool>(false);
  for (const char* name : kSidesButtons) {
    if (auto* button = dialog.findChild<QRadioButton*>(QString::fromLatin1(name))) {
      QObject::connect(button, &QRadioButton::clicked, &dialog,
                       [chosen_by_user] { *chosen_by_user = true; });
    }
  }
  const auto preset = [edge, chosen_by_user] {
    if (!*chosen_by_user && edge->isEnabled()) edge->setChecked(true);
  };
  // Connected after Qt's own handler, so it runs once Qt has shown the new printer's settings.
  QObject::connect(printers, &QComboBox::currentIndexChanged, edge, preset);
  preset();
  return true;
}

QString ProposedPdfFile(const QString& current, const QString& book_path) {
  if (book_path.isEmpty()) return current;
  const QFileInfo book(book_path);
  if (!current.isEmpty()) {
    const QFileInfo chosen(current);
    if (chosen.absoluteDir() == book.absoluteDir() &&
        chosen.fileName().startsWith(book.completeBaseName())) {
      return current;
    }
  }
  return book.absoluteDir().filePath(book.completeBaseName() + QStringLiteral(".pdf"));
}

void ProposePdfFile(QPrinter& printer, const QString& file) {
  if (file.isEmpty()) return;
  const QPrinter::OutputFormat format = printer.outputFormat();
  const QString name = printer.printerName();
  // Naming a file turns the printer to PDF output; the name stays when it is turned back. Turned
  // back, Qt takes the default printer, so the printer shown is named again.
  printer.setOutputFileName(file);
  if (format == QPrinter::NativeFormat) {
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (!name.isEmpty()) printer.setPrinterName(name);
  }
}

void DropUntakenPdfFile(QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::NativeFormat && !printer.outputFileName().isEmpty()) {
    printer.setOutputFileName(QString());
  }
}

std::optional<bool> QtPrintDialogs::CanPrintBothSides(const QString& name,
                                                      booklet::PrintFailure* failure) {
  if (name.isEmpty()) return false;
  const auto can = std::make_shared<bool>(false);
  if (!printer_.LookUp(
          [name, can] {
            const QPrinterInfo info = QPrinterInfo::printerInfo(name);
            *can =
                !info.isNull() && info.supportedDuplexModes().contains(QPrinter::DuplexShortSide);
          },
          failure)) {
    return std::nullopt;
  }
  return *can;
}

std::optional<bool> QtPrintDialogs::PrintsBothSides(booklet::PrintFailure* failure) {
  if (printer_.PrintsToPdf()) return false;
  const QPrinter* printer = printer_.SystemPrinter(failure);
  if (!printer) return std::nullopt;
  return CanPrintBothSides(printer->printerName(), failure);
}

std::optional<QString> QtPrintDialogs::NextPrinter(booklet::PrintFailure* failure) {
  if (printer_.PrintsToPdf()) return QString();
  const QPrinter* printer = printer_.SystemPrinter(failure);
  if (!printer) return std::nullopt;
  return printer->printerName();
}

std::optional<booklet::PaperSize> QtPrintDialogs::PreviewPaper() {
  // A printer not looked up yet would wait on the print server: the preview asks for it then.
  QPageLayout layout;
  if (printer_.PrintsToPdf()) {
    layout = printer_.PageLayout();
  } else if (const QPrinter* looked_up = printer_.LookedUpPrinter()) {
    layout = looked_up->pageLayout();
  }
  if (!layout.isValid()) return std::nullopt;
  const QPageSize size = layout.pageSize();
  const QSizeF mm = size.size(QPageSize::Millimeter);
  // A size of the user's own has no name.
  return booklet::PaperSize{
      size.id() == QPageSize::Custom ? std::string() : size.name().toStdString(),
      std::min(mm.width(), mm.height()), std::max(mm.width(), mm.height())};
}

std::optional<bool> QtPrintDialogs::Preview(QWidget* parent, const QString& title,
                                            const QString& note,
                                            const std::function<void(booklet::Printer&)>& paint,
                                            booklet::PrintFailure* failure) {
  // The preview lays the pages out on the paper of the next print; a PDF file has its own paper,
  // and the system's printer is not needed for it.
  QPrinter* shown = nullptr;
  if (!printer_.PrintsToPdf()) {
    shown = printer_.SystemPrinter(failure);
    if (!shown) return std::nullopt;
    printer_.PutSheetPaperOn(*shown);
  } else {
    // Even for a PDF file a QPrinter asks the print server for the default printer as it is made:
    // it is made once, on a thread of its own.
    if (!pdf_preview_) {
      const auto made = std::make_shared<std::shared_ptr<QPrinter>>();
      if (!printer_.LookUp(
              [made] {
                auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
                printer->setOutputFormat(QPrinter::PdfFormat);
                *made = std::move(printer);
              },
              failure)) {
        return std::nullopt;
      }
      pdf_preview_ = std::move(*made);
    }
    const QPageLayout layout = printer_.PageLayout();
    if (layout.isValid()) pdf_preview_->setPageLayout(layout);
    shown = pdf_preview_.get();
  }
  PreviewWindow window(shown, parent, title, note);
  QObject::connect(window.preview(), &QPrintPreviewWidget::paintRequested, &window,
                   [&](QPrinter* device) {
                     PagePainter painter(*device);
                     paint(painter);
                   });
  return window.exec() == QDialog::Accepted;
}

std::optional<PrintChoice> QtPrintDialogs::ChoosePrinter(QWidget* parent,
                                                         const PrintRequest& request) {
  const QString pdf_file = ProposedPdfFile(printer_.PdfPath(), request.book_path);
  booklet::PrintFailure failure;
  QPrinter* printer = printer_.BeginSetup(
      [pdf_file](QPrinter& shown) { ProposePdfFile(shown, pdf_file); }, &failure);
  if (!printer) {
    PrintChoice refused;
    refused.failure = std::move(failure);
    return refused;
  }
  if (!saved_) {
    saved_sides_ = printer->duplex();
    saved_ = true;
  }
  printer->setDuplex(!request.both_sides ? QPrinter::DuplexNone
                     : request.long_edge ? QPrinter::DuplexLongSide
                                         : QPrinter::DuplexShortSide);

  PrintChoice choice;
  bool accepted = false;
  {
    BookletDialog dialog(printer, parent, request.both_sides, request.long_edge,
                         printer_.PrintsToPdf());
    // A range of sheet sides, as the preview numbers them, reprints some sheets.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.sides > 0);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (request.sides > 0) {
      dialog.setMinMax(1, static_cast<int>(std::min<std::int64_t>(request.sides, INT_MAX)));
    }
    printer->setPrintRange(QPrinter::AllPages);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (accepted && printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
    choice.range =
        std::make_pair<std::int64_t, std::int64_t>(printer->fromPage(), printer->toPage());
  }
  if (accepted) choice.page_set = TakePageSet(*printer);
  // The range is the program's to print; left on the printer, the print engine would pick the
  // same numbers again out of the pages it is handed.
  printer->setPrintRange(QPrinter::AllPages);
  printer->setPageRanges(QPageRanges());
  DropUntakenPdfFile(*printer);
  // The dialog's printer may go here.
  printer_.EndSetup(accepted);
  if (!accepted) return std::nullopt;

  choice.to_file = printer_.PrintsToPdf();
  if (choice.to_file) {
    choice.file = printer_.PdfPath();
    return choice;
  }
  const std::optional<bool> both_sides = PrintsBothSides(&failure);
  if (!both_sides) {
    choice.failure = std::move(failure);
    return choice;
  }
  // The printer chosen, which that question looked up.
  const QPrinter* chosen = printer_.LookedUpPrinter();
  choice.printer = chosen->printerName();
  choice.can_print_both_sides = *both_sides;
  choice.sides = SidesOf(chosen->duplex(), chosen->pageLayout().orientation());
  return choice;
}

void QtPrintDialogs::RestoreSides() {
  if (!saved_) return;
  saved_ = false;
  // A printer given up while it sent a document is looked up afresh for the next print, with
  // sides of its own: nothing is asked of the server for it here.
  if (QPrinter* printer = printer_.LookedUpPrinter()) printer->setDuplex(saved_sides_);
}

}  // namespace quillory::qt
