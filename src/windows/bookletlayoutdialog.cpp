// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/bookletlayoutdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "windows/formcontrols.h"
#include "windows/layoutchoices.h"
#include "windows/sheetminiature.h"

namespace quillory::windows {
namespace {

using booklet::SheetLayout;

// Builds a form whose controls are the only store of the layout being edited: SetLayout writes a
// layout into them and Layout reads one back. The two group builders create the controls and fill
// the member pointers, so they run before the constructor connects any signal. From then on a
// changed control leads to ShowInMiniature, which reads the whole layout afresh and hands it to
// the picture. Reset takes the same path with a default layout, while OK and Cancel just end the
// dialog.
QDoubleSpinBox* MillimetreField(QWidget* parent, const char* name, double least, double most,
                                int decimals, double step) {
  auto* field = new QDoubleSpinBox(parent);
  field->setObjectName(QString::fromLatin1(name));
  // A value set from code is clamped to this range as well: a layout beyond the limit shows the
  // limit, and Layout then returns that.
  field->setRange(least, most);
  // The field rounds what it is given to these decimals: with 1, a gutter of 2.34 mm is read back
  // as 2.3.
  field->setDecimals(decimals);
  field->setSingleStep(step);
  field->setSuffix(BookletLayoutDialog::tr(" mm"));
  field->setAlignment(Qt::AlignRight);
  return field;
}

// The line under a choice that says what it does.
QLabel* Note(QWidget* parent, const char* name, const QString& text) {
  auto* note = new QLabel(text, parent);
  note->setObjectName(QString::fromLatin1(name));
  note->setWordWrap(true);
  // The dimmer colour comes from the palette in use, so the note stays readable on a dark scheme
  // as on a light one.
  QPalette quieter = note->palette();
  quieter.setColor(QPalette::WindowText, quieter.color(QPalette::PlaceholderText));
  note->setPalette(quieter);
  return note;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
  auto* caption = new QLabel(text, parent);
  caption->setObjectName(QString::fromLatin1(name));
  // The buddy makes the caption's & shortcut work: it moves the focus to the field, since a label
  // takes none itself.
  caption->setBuddy(buddy);
  return caption;
}

}  // namespace

BookletLayoutDialog::BookletLayoutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BookletLayout"));
  setWindowTitle(tr("Booklet Layout"));
  // A window of its own takes no font from the main window: it is given the same.
  setFont(FormFont());

  auto* choices = new QVBoxLayout;
  choices->addWidget(SheetChoices());
  choices->addWidget(BackChoices());
  choices->addStretch();
  // Must exist before the signals are connected: ShowInMiniature uses the pointer without a check.
  miniature_ = new SheetMiniature(this);
  auto* picture = new QVBoxLayout;
  picture->addWidget(miniature_);
  picture->addWidget(Note(this, "lblMiniatureNote",
                          tr("Orange: the space at the fold. Dashed blue: where the text of the "
                             "back goes; the triangle points to its top.")));
  picture->addStretch();
  auto* both = new QHBoxLayout;
  both->addLayout(choices, 3);
  both->addLayout(picture, 2);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(both);
  whole->addWidget(Buttons());
  // The size the wrapped lines take at their width, in every language: a window's smallest size
  // would leave their height out, and cut them.
  whole->setSizeConstraint(QLayout::SetFixedSize);

  // Every change shows at once in the miniature.
  for (QDoubleSpinBox* field : {gutter_, thickness_, shift_x_, shift_y_}) {
    connect(field, &QDoubleSpinBox::valueChanged, this, &BookletLayoutDialog::ShowInMiniature);
  }
  for (QCheckBox* box : {marks_, turn_}) {
    connect(box, &QCheckBox::toggled, this, &BookletLayoutDialog::ShowInMiniature);
  }
  // This signal comes for a choice made by code too, so SetLayout and Reset redraw by the same
  // path as the user's click.
  connect(paper_, &QComboBox::currentIndexChanged, this, &BookletLayoutDialog::ShowInMiniature);
  // Gives the label its text for a file or no chosen printer, which stands until a caller names
  // one.
  SetBacksPrinter({});
}

// Fills gutter_, paper_, thickness_ and marks_, which the constructor, SetLayout and Layout then
// use without a check.
QGroupBox* BookletLayoutDialog::SheetChoices() {
  auto* group = new QGroupBox(tr("The sheets"), this);
  group->setObjectName(QStringLiteral("grpSheets"));
  gutter_ = MillimetreField(group, "spnGutter", 0, SheetLayout::kMostGutterMm, 1, 0.5);
  paper_ = new QComboBox(group);
  paper_->setObjectName(QStringLiteral("cboPaper"));
  // This entry has to stay first: SetLayout falls back to index 0 for a paper it can't find.
  paper_->addItem(tr("As the printer has it"), QString());
  const QLocale locale;
  for (const booklet::PaperSize& paper : booklet::NamedPapers()) {
    const QString name = QString::fromStdString(paper.name);
    // The plain name goes along as the item's data, because the shown text changes with the
    // language and the locale's numbers. SetLayout and Layout find papers by that data, not by the
    // text.
    paper_->addItem(
        tr("%1, %2 × %3 mm", "a paper's name and size")
            .arg(name, locale.toString(paper.width_mm), locale.toString(paper.height_mm)),
        name);
  }
  // Two decimals, where the other lengths have one: for paper of about 0.1 mm, steps of 0.1 would
  // be far too coarse.
  thickness_ = MillimetreField(group, "spnPaperThickness", 0, SheetLayout::kMostCreepMm, 2, 0.01);
  marks_ = new QCheckBox(tr("Print fold &marks and sheet numbers"), group);
  marks_->setObjectName(QStringLiteral("chkMarks"));

  auto* grid = new QGridLayout(group);
  grid->setColumnStretch(1, 1);
  int row = 0;
  // Each field takes two rows, the caption with its control and then the note across both columns.
  // After three fields `row` is 6, so the marks box lands in row 6 and its note in row 7.
  const auto add_field = [&](QLabel* caption, QWidget* field, QLabel* note) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1, Qt::AlignLeft);
    grid->addWidget(note, ++row, 0, 1, 2);
    ++row;
  };
  add_field(Caption(group, "lblGutter", tr("&Space at the fold:"), gutter_), gutter_,
            Note(group, "lblGutterNote",
                 tr("Kept free of text on both sides of the fold, for the staples or the "
                    "thread.")));
  add_field(Caption(group, "lblPaper", tr("&Paper:"), paper_), paper_,
            Note(group, "lblPaperNote",
                 tr("The size of the sheets. Each sheet holds two pages side by side, its long "
                    "side across.")));
  add_field(Caption(group, "lblPaperThickness", tr("Paper &thickness:"), thickness_), thickness_,
            Note(group, "lblPaperThicknessNote",
                 tr("In a thick fold the inner sheets stick out: their text moves toward the "
                    "fold by this much for each sheet, so that the pages line up once trimmed. "
                    "Office paper is about 0.1 mm.")));
  grid->addWidget(marks_, row++, 0, 1, 2);
  grid->addWidget(Note(group, "lblMarksNote",
                       tr("Short marks at the fold on each front, and “sheet 2 of 5” in small "
                          "grey print at its foot, so that loose sheets go back in order.")),
                  row, 0, 1, 2);
  return group;
}

// Fills turn_, the two shifts and backs_printer_. The label is left blank here, as its text
// depends on the printer and comes from SetBacksPrinter.
QGroupBox* BookletLayoutDialog::BackChoices() {
  auto* group = new QGroupBox(tr("The backs"), this);
  group->setObjectName(QStringLiteral("grpBacks"));
  turn_ = new QCheckBox(tr("T&urn the backs"), group);
  turn_->setObjectName(QStringLiteral("chkTurnBacks"));
  constexpr double kMostShift = SheetLayout::kMostShiftMm;
  // The range runs to both sides of 0, since a back can sit too far either way: less than 0 moves
  // it left, or up for the field below.
  shift_x_ = MillimetreField(group, "spnShiftX", -kMostShift, kMostShift, 1, 0.5);
  shift_y_ = MillimetreField(group, "spnShiftY", -kMostShift, kMostShift, 1, 0.5);
  backs_printer_ = new QLabel(group);
  backs_printer_->setObjectName(QStringLiteral("lblBacksPrinter"));
  backs_printer_->setWordWrap(true);

  auto* grid = new QGridLayout(group);
  // The last of the four columns takes the spare width, which keeps the first shift field close to
  // the second one's caption.
  grid->setColumnStretch(3, 1);
  grid->addWidget(turn_, 0, 0, 1, 4);
  grid->addWidget(Note(group, "lblTurnBacksNote",
                       tr("For a printer that turns each sheet over on its long edge: the "
                          "backs are printed upside down, so that they come out upright. "
                          "The test sheet's back says when you need this.")),
                  1, 0, 1, 4);
  grid->addWidget(Caption(group, "lblShiftX", tr("Shift the backs ri&ght:"), shift_x_), 2, 0);
  grid->addWidget(shift_x_, 2, 1);
  grid->addWidget(Caption(group, "lblShiftY", tr("and do&wn:"), shift_y_), 2, 2);
  grid->addWidget(shift_y_, 2, 3, Qt::AlignLeft);
  grid->addWidget(Note(group, "lblShiftNote",
                       tr("Moves the text of every back as you see the printed back "
                          "(less than 0: left or up), so that it lines up with the front. "
                          "Hold the test sheet against the light to read how much.")),
                  3, 0, 1, 4);
  grid->addWidget(backs_printer_, 4, 0, 1, 4);
  return group;
}

QDialogButtonBox* BookletLayoutDialog::Buttons() {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttons"));
  // A button with the reset role neither accepts nor rejects, so the dialog stays open after it.
  QPushButton* reset = buttons->addButton(tr("&Reset"), QDialogButtonBox::ResetRole);
  reset->setObjectName(QStringLiteral("cmdReset"));
  reset->setToolTip(tr("Every choice back to its default: nothing added, the grid as always"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOk"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Only the controls go back to the defaults. Cancel still rejects the dialog afterwards, and OK
  // is still needed to accept them.
  connect(reset, &QPushButton::clicked, this, [this] { SetLayout({}); });
  return buttons;
}

// Each control that changes sends its own signal, so the miniature may be drawn several times here
// with part old and part new values. The last call leaves it right.
void BookletLayoutDialog::SetLayout(const SheetLayout& layout) {
  gutter_->setValue(layout.gutter_mm);
  const int paper = paper_->findData(QString::fromStdString(layout.paper.name));
  // findData gives -1 for a name not in the list, and -1 as an index would leave the box blank. A
  // paper found at 2 is chosen; -1 becomes 0, the printer's own.
  paper_->setCurrentIndex(layout.HasPaper() && paper > 0 ? paper : 0);
  thickness_->setValue(layout.creep_mm);
  marks_->setChecked(layout.marks);
  turn_->setChecked(layout.turn_backs);
  shift_x_->setValue(layout.back_shift_x_mm);
  shift_y_->setValue(layout.back_shift_y_mm);
  // Needed even though the signals redraw: when every control already holds its new value none is
  // sent, as when a fresh dialog is given a default layout.
  ShowInMiniature();
}

// Reads nothing but the controls, so a paper that SetLayout could not show is not returned either.
SheetLayout BookletLayoutDialog::Layout() const {
  SheetLayout layout;
  layout.gutter_mm = gutter_->value();
  // The box holds just the name, so the measures are looked up again. A name without a match gives
  // a default PaperSize.
  layout.paper = booklet::PaperNamed(paper_->currentData().toString().toStdString())
                     .value_or(booklet::PaperSize{});
  layout.creep_mm = thickness_->value();
  layout.marks = marks_->isChecked();
  layout.turn_backs = turn_->isChecked();
  layout.back_shift_x_mm = shift_x_->value();
  layout.back_shift_y_mm = shift_y_->value();
  return layout;
}

// Changes the sentence alone, not the turn or the shifts: a caller that switches printers has to
// set that printer's values through SetLayout.
void BookletLayoutDialog::SetBacksPrinter(const QString& printer) {
  backs_printer_->setText(
      printer.isEmpty()
          ? tr("These two choices are kept for printing into a file, and for a printer until "
               "you choose one in Printer Setup.")
          : tr("These two choices are kept for the printer “%1”; each printer has its own.")
                .arg(printer));
}

// Sends the complete layout each time, so the order in which controls change doesn't matter.
void BookletLayoutDialog::ShowInMiniature() { miniature_->SetLayout(Layout()); }

}  // namespace quillory::windows
