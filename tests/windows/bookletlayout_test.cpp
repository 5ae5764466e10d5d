// SPDX-License-Identifier: GPL-3.0-or-later
// Booklet Layout, driven from the main window's menu: its controls and their limits, Reset, OK
// and Cancel, the choices remembered for every book and the backs' for each printer, read again
// by the next start, and the miniature that shows each choice.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>

#include "qt/settings.h"
#include "support/englishlocale.h"
#include "support/standins.h"
#include "support/windowdriver.h"
#include "windows/bookletlayoutdialog.h"
#include "windows/layoutchoices.h"
#include "windows/quillorysetup.h"
#include "windows/sheetminiature.h"

namespace quillory::windows {
namespace {

using booklet::SheetLayout;

class BookletLayoutTest : public ::testing::Test,
                          protected support::EnglishLocale,
                          protected support::StandInServices {
 protected:
  BookletLayoutTest() { services.settings = &settings; }

  // A window built now, as at a start, with the settings as they are.
  std::unique_ptr<QuillorySetup> Start() {
    auto window = std::make_unique<QuillorySetup>(services);
    window->show();
    return window;
  }

  // Booklet Layout from the window's menu: its dialog, open.
  static BookletLayoutDialog* Open(QuillorySetup& window) {
    window.findChild<QAction*>(QStringLiteral("mnuBookletLayout"))->trigger();
    auto* dialog = window.findChild<BookletLayoutDialog*>();
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog && dialog->isVisible());
    return dialog;
  }

  template <class T>
  static T* Control(const QWidget* dialog, const char* name) {
    T* control = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static void Click(const QWidget* dialog, const char* button) {
    QTest::mouseClick(Control<QPushButton>(dialog, button), Qt::LeftButton);
  }

  // Every control of the dialog set as `layout` has it, as a user sets them.
  static void Choose(const QWidget* dialog, const SheetLayout& layout) {
    Control<QDoubleSpinBox>(dialog, "spnGutter")->setValue(layout.gutter_mm);
    auto* paper = Control<QComboBox>(dialog, "cboPaper");
    paper->setCurrentIndex(paper->findData(QString::fromStdString(layout.paper.name)));
    Control<QDoubleSpinBox>(dialog, "spnPaperThickness")->setValue(layout.creep_mm);
    Control<QCheckBox>(dialog, "chkMarks")->setChecked(layout.marks);
    Control<QCheckBox>(dialog, "chkTurnBacks")->setChecked(layout.turn_backs);
    Control<QDoubleSpinBox>(dialog, "spnShiftX")->setValue(layout.back_shift_x_mm);
    Control<QDoubleSpinBox>(dialog, "spnShiftY")->setValue(layout.back_shift_y_mm);
  }

  // Every choice away from its default.
  static SheetLayout Chosen() {
    SheetLayout layout;
    layout.gutter_mm = 12.5;
    layout.paper = *booklet::PaperNamed("A5");
    layout.creep_mm = 0.12;
    layout.marks = true;
    layout.turn_backs = true;
    layout.back_shift_x_mm = 1.5;
    layout.back_shift_y_mm = -2;
    return layout;
  }

  void ChoosePrinter(QuillorySetup& window, const QString& printer) {
    // What Printer Setup leaves in the settings when the user chose that printer.
    settings.Remember(qt::choices::kPrinterName, printer);
    window.findChild<QAction*>(QStringLiteral("mnuPrinterSetup"))->trigger();
  }

  qt::Settings settings{Path(QStringLiteral("quillory.conf"))};
};

TEST_F(BookletLayoutTest, TheCommandFollowsPrinterSetupAndOpensTheChoicesWithTheirLimits) {
  const auto window = Start();
  const QList<QAction*> commands = window->menuBar()->actions();
  ASSERT_GE(commands.size(), 3);
  EXPECT_EQ(commands[1]->objectName(), "mnuPrinterSetup");
  EXPECT_EQ(commands[2]->objectName(), "mnuBookletLayout");
  EXPECT_EQ(commands[2]->text(), "Booklet La&yout…");

  BookletLayoutDialog* dialog = Open(*window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Booklet Layout");
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  struct Field {
    const char* name;
    double least;
    double most;
    const char* caption;
  };
  const Field fields[] = {{"spnGutter", 0, 50, "&Space at the fold:"},
                          {"spnPaperThickness", 0, 1, "Paper &thickness:"},
                          {"spnShiftX", -10, 10, "Shift the backs ri&ght:"},
                          {"spnShiftY", -10, 10, "and do&wn:"}};
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    auto* field = Control<QDoubleSpinBox>(dialog, f.name);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->minimum(), f.least);
    EXPECT_EQ(field->maximum(), f.most);
    EXPECT_GE(field->decimals(), 1);
    EXPECT_EQ(field->value(), 0);
    EXPECT_EQ(field->suffix(), " mm");
    // A number past the limit cannot be typed: the field keeps what it can take.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "99");
    EXPECT_LE(field->value(), f.most);
    bool captioned = false;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->buddy() == field) captioned = label->text() == f.caption;
    }
    EXPECT_TRUE(captioned) << "its caption is not \"" << f.caption << "\"";
  }
  // Typed with the point of the English locale; a value in between takes its decimals.
  auto* gutter = Control<QDoubleSpinBox>(dialog, "spnGutter");
  gutter->selectAll();
  QTest::keyClicks(gutter, "7.5");
  EXPECT_EQ(gutter->value(), 7.5);

  auto* paper = Control<QComboBox>(dialog, "cboPaper");
  ASSERT_EQ(paper->count(), 6);
  EXPECT_EQ(paper->currentIndex(), 0);
  EXPECT_EQ(paper->itemText(0), "As the printer has it");
  const char* const names[] = {"", "A4", "A5", "A3", "Letter", "Legal"};
  for (int i = 0; i < paper->count(); ++i) EXPECT_EQ(paper->itemData(i).toString(), names[i]);
  EXPECT_EQ(paper->itemText(4), "Letter, 215.9 × 279.4 mm");

  EXPECT_EQ(Control<QCheckBox>(dialog, "chkMarks")->text(), "Print fold &marks and sheet numbers");
  EXPECT_EQ(Control<QCheckBox>(dialog, "chkTurnBacks")->text(), "T&urn the backs");
  for (const char* box : {"chkMarks", "chkTurnBacks"}) {
    EXPECT_FALSE(Control<QCheckBox>(dialog, box)->isChecked()) << box;
  }
  // Each choice has its line that says what it does.
  for (const char* note : {"lblGutterNote", "lblPaperNote", "lblPaperThicknessNote", "lblMarksNote",
                           "lblTurnBacksNote", "lblShiftNote"}) {
    auto* label = Control<QLabel>(dialog, note);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->text().size(), 30) << note;
    EXPECT_TRUE(label->isVisible()) << note;
  }
  auto* buttons = Control<QDialogButtonBox>(dialog, "buttons");
  const std::pair<const char*, QDialogButtonBox::ButtonRole> roles[] = {
      {"cmdOk", QDialogButtonBox::AcceptRole},
      {"cmdCancel", QDialogButtonBox::RejectRole},
      {"cmdReset", QDialogButtonBox::ResetRole}};
  for (const auto& [name, role] : roles) {
    EXPECT_EQ(buttons->buttonRole(Control<QPushButton>(dialog, name)), role) << name;
  }
  EXPECT_TRUE(Control<SheetMiniature>(dialog, "sheetMiniature")->isVisible());
}

TEST_F(BookletLayoutTest, OkPutsTheChoicesIntoTheStateAndTheSettingsAndCancelKeepsThem) {
  const auto window = Start();
  BookletLayoutDialog* dialog = Open(*window);
  Choose(dialog, Chosen());
  EXPECT_EQ(dialog->Layout(), Chosen());
  Click(dialog, "cmdCancel");
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(window->state().sheet_layout(), SheetLayout{});
  EXPECT_EQ(settings.Recall(qt::choices::kGutter), std::nullopt);
  EXPECT_EQ(settings.Recall(qt::choices::kTurnBacks), std::nullopt);

  // Opened again, it shows what the state holds, not what was cancelled.
  dialog = Open(*window);
  EXPECT_EQ(dialog->Layout(), SheetLayout{});
  Choose(dialog, Chosen());
  Click(dialog, "cmdOk");
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(window->state().sheet_layout(), Chosen());
  // Every print takes the layout with the print settings.
  EXPECT_EQ(window->state().print_settings().layout, Chosen());
  EXPECT_EQ(settings.Recall(qt::choices::kGutter), 12.5);
  EXPECT_EQ(settings.Recall(qt::choices::kPaperThickness), 0.12);
  EXPECT_EQ(settings.Recall(qt::choices::kPaperName), "A5");
  EXPECT_EQ(settings.Recall(qt::choices::kMarks), true);
  // No printer was chosen: the backs' choices are kept under no printer's name.
  EXPECT_EQ(settings.Recall(qt::choices::kTurnBacks), true);
  EXPECT_EQ(settings.Recall(qt::choices::kBackShiftX), 1.5);
  EXPECT_EQ(settings.Recall(qt::choices::kBackShiftY), -2);

  // The next start takes them, and the dialog shows them.
  const auto later = Start();
  EXPECT_EQ(later->state().sheet_layout(), Chosen());
  EXPECT_EQ(Open(*later)->Layout(), Chosen());

  // Reset puts every control back to its default; OK keeps the defaults.
  dialog = Open(*window);
  Click(dialog, "cmdReset");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->Layout(), SheetLayout{});
  EXPECT_EQ(Control<QComboBox>(dialog, "cboPaper")->currentIndex(), 0);
  EXPECT_EQ(window->state().sheet_layout(), Chosen());  // until OK
  Click(dialog, "cmdOk");
  EXPECT_EQ(window->state().sheet_layout(), SheetLayout{});
  EXPECT_EQ(Start()->state().sheet_layout(), SheetLayout{});
}

// A screen reader names each control by its caption, the fields by the caption beside them; the
// paper's list, which a screen reader on Linux names by the paper it shows, is labelled by its
// caption.
TEST_F(BookletLayoutTest, EveryChoiceHasANameForAScreenReader) {
  const auto window = Start();
  BookletLayoutDialog* dialog = Open(*window);
  const std::pair<const char*, const char*> named[] = {
      {"spnGutter", "Space at the fold"},
      {"spnPaperThickness", "Paper thickness"},
      {"chkMarks", "Print fold marks and sheet numbers"},
      {"chkTurnBacks", "Turn the backs"},
      {"spnShiftX", "Shift the backs right"},
      {"spnShiftY", "and down"},
      {"sheetMiniature", "Picture of a sheet side"}};
  for (const auto& [name, caption] : named) {
    SCOPED_TRACE(name);
    QAccessibleInterface* control =
        QAccessible::queryAccessibleInterface(Control<QWidget>(dialog, name));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->text(QAccessible::Name).startsWith(QString::fromUtf8(caption)))
        << control->text(QAccessible::Name).toStdString();
  }
  QAccessibleInterface* paper =
      QAccessible::queryAccessibleInterface(Control<QWidget>(dialog, "cboPaper"));
  QStringList labels;
  for (const auto& [label, relation] : paper->relations(QAccessible::Label)) {
    labels << label->text(QAccessible::Name);
  }
  EXPECT_TRUE(labels.contains("Paper:")) << labels.join(", ").toStdString();
}

// Fields show the locale's decimal comma; the settings file holds a point whatever the locale.
TEST_F(BookletLayoutTest, NumbersAreTheLocalesInTheFieldsAndPlainInTheFile) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const auto window = Start();
  BookletLayoutDialog* dialog = Open(*window);
  auto* gutter = Control<QDoubleSpinBox>(dialog, "spnGutter");
  gutter->setFocus();
  gutter->selectAll();
  QTest::keyClicks(gutter, "2,5");
  EXPECT_EQ(gutter->value(), 2.5);
  Control<QDoubleSpinBox>(dialog, "spnShiftY")->setValue(-0.5);
  EXPECT_EQ(Control<QDoubleSpinBox>(dialog, "spnShiftY")->text(), "-0,5 mm");
  EXPECT_EQ(Control<QComboBox>(dialog, "cboPaper")->itemText(4), "Letter, 215,9 × 279,4 mm");
  Click(dialog, "cmdOk");
  const QByteArray file = support::ReadBytes(settings.Path());
  EXPECT_TRUE(file.contains("gutter=2.5\n")) << file.toStdString();
  EXPECT_TRUE(file.contains("shift-y=-0.5\n")) << file.toStdString();
  EXPECT_EQ(Start()->state().sheet_layout().gutter_mm, 2.5);
}

// The turn and the shift belong to the printer: Printer Setup brings those of the printer chosen,
// and the other choices stay. A file has its own.
TEST_F(BookletLayoutTest, TheBacksAreTurnedAndShiftedForEachPrinter) {
  const auto window = Start();
  ChoosePrinter(*window, QStringLiteral("office/duplex"));
  BookletLayoutDialog* dialog = Open(*window);
  EXPECT_TRUE(Control<QLabel>(dialog, "lblBacksPrinter")->text().contains("“office/duplex”"));
  Choose(dialog, Chosen());
  Click(dialog, "cmdOk");

  ChoosePrinter(*window, QStringLiteral("home"));
  SheetLayout home = Chosen();
  home.turn_backs = false;
  home.back_shift_x_mm = home.back_shift_y_mm = 0;
  EXPECT_EQ(window->state().sheet_layout(), home);
  dialog = Open(*window);
  EXPECT_EQ(dialog->Layout(), home);
  home.back_shift_y_mm = 4;
  Choose(dialog, home);
  Click(dialog, "cmdOk");

  ChoosePrinter(*window, QStringLiteral("office/duplex"));
  EXPECT_EQ(window->state().sheet_layout(), Chosen());
  // A start with "home" chosen takes home's backs.
  settings.Remember(qt::choices::kPrinterName, QStringLiteral("home"));
  EXPECT_EQ(Start()->state().sheet_layout(), home);

  // Print to File: the file's own, which no printer's choice reaches.
  settings.Remember(qt::choices::kPrintFile, Path(QStringLiteral("out.pdf")));
  window->findChild<QAction*>(QStringLiteral("mnuPrinterSetup"))->trigger();
  EXPECT_FALSE(window->state().sheet_layout().turn_backs);
  EXPECT_EQ(window->state().sheet_layout().back_shift_y_mm, 0);
  EXPECT_EQ(window->state().sheet_layout().gutter_mm, 12.5);
  EXPECT_FALSE(Open(*window)->findChild<QLabel*>("lblBacksPrinter")->text().contains("“"));
}

// With long lines wrapped, a wider space at the fold leaves narrower pages: OK lays the book out
// again at once, and the spread shown is the new layout's. Cancel lays out nothing.
TEST_F(BookletLayoutTest, AWiderSpaceAtTheFoldWrapsTheRowsNarrower) {
  settings.Remember(qt::choices::kWrapLines, true);
  printer.paper = {16300, 8419};  // A4's, in twips
  QString paragraph;
  for (int i = 0; i < 60; ++i) paragraph += (i ? " " : "") + QStringLiteral("word");
  const QString book = Path(QStringLiteral("paragraph.txt"));
  ASSERT_TRUE(support::WriteBook(book, {"Title", paragraph, "after"}));
  const auto window = Start();
  ASSERT_TRUE(window->LoadFile(support::LocalPath(book)));
  window->PagesShow();
  const auto widest = [&] {
    qsizetype most = 0;
    for (const QString& row : support::ShownRows(window.get(), "LstText")) {
      if (row != QLatin1String("after")) most = std::max(most, row.size());
    }
    return most;
  };
  const qsizetype before = widest();
  ASSERT_GT(before, 40);

  BookletLayoutDialog* dialog = Open(*window);
  Control<QDoubleSpinBox>(dialog, "spnGutter")->setValue(40);
  Click(dialog, "cmdCancel");
  EXPECT_EQ(widest(), before);

  dialog = Open(*window);
  Control<QDoubleSpinBox>(dialog, "spnGutter")->setValue(40);
  Click(dialog, "cmdOk");
  const qsizetype after = widest();
  EXPECT_LT(after, before);
  EXPECT_EQ(support::ShownRows(window.get(), "lstPages(1)")[3].size(),
            support::ShownRows(window.get(), "LstText")[3].size());
}

// A settings file written by hand: a length that is no number or past its limit, or a paper the
// window does not offer, counts as the default; the rest is taken.
TEST_F(BookletLayoutTest, ARememberedValueOutOfItsLimitsCountsAsTheDefault) {
  ASSERT_TRUE(support::WriteBytes(settings.Path(),
                                  "[layout]\ngutter=51\npaper-thickness=0.25\npaper=B5\n"
                                  "marks=yes\n[backs]\nturn=true\nshift-x=-10\nshift-y=nan\n"));
  SheetLayout expected;
  expected.creep_mm = 0.25;
  expected.turn_backs = true;
  expected.back_shift_x_mm = -10;
  EXPECT_EQ(RecallSheetLayout(qt::Settings(settings.Path())), expected);
}

// The miniature draws each choice it shows, and draws the defaults alike every time.
TEST_F(BookletLayoutTest, TheMiniatureChangesWithEachChoice) {
  SheetMiniature miniature;
  miniature.resize(miniature.sizeHint());
  const QImage plain = miniature.grab().toImage();
  struct Case {
    const char* what;
    void (*set)(SheetLayout&);
  };
  const Case cases[] = {
      {"space at the fold", [](SheetLayout& l) { l.gutter_mm = 10; }},
      {"paper", [](SheetLayout& l) { l.paper = *booklet::PaperNamed("Legal"); }},
      {"turned backs", [](SheetLayout& l) { l.turn_backs = true; }},
      {"backs shifted right", [](SheetLayout& l) { l.back_shift_x_mm = 3; }},
      {"backs shifted up", [](SheetLayout& l) { l.back_shift_y_mm = -3; }},
      {"marks", [](SheetLayout& l) { l.marks = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SheetLayout layout;
    c.set(layout);
    miniature.SetLayout(layout);
    EXPECT_NE(miniature.grab().toImage(), plain);
  }
  miniature.SetLayout({});
  EXPECT_EQ(miniature.grab().toImage(), plain);

  // In the dialog it follows the controls as they change.
  const auto window = Start();
  BookletLayoutDialog* dialog = Open(*window);
  auto* shown = Control<SheetMiniature>(dialog, "sheetMiniature");
  Choose(dialog, Chosen());
  EXPECT_EQ(shown->layout(), Chosen());
  Click(dialog, "cmdReset");
  EXPECT_EQ(shown->layout(), SheetLayout{});
}

}  // namespace
}  // namespace quillory::windows
