// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/quillorysetup.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>

#include "qt/activation.h"
#include "qt/chosenprinter.h"
#include "qt/qtcommondialog.h"
#include "qt/qtprinter.h"
#include "support/pdfpages.h"
#include "support/standins.h"
#include "support/windowdriver.h"
#include "windows/quilloryhelp.h"
#include "windows/quillorytextedit.h"
#include "windows/twips.h"

namespace quillory::windows {
namespace {

using support::BecomesActive;
using support::LocalPath;
using support::WriteBook;

class QuillorySetupTest : public ::testing::Test,
                          protected support::StandInServices,
                          protected support::MainWindowDriver {
 protected:
  // StandInServices must stay listed before MainWindowDriver: bases are built in that order, and
  // the driver is handed services and dialog, which have to exist by then.
  QuillorySetupTest() : MainWindowDriver(services, dialog) { window.show(); }

  // A book of a few lines on page 1, so four pages in all.
  QString ShortBook() {
    // The line starting with # is left out of the rows, so three lines give two rows of text. One
    // page of text is still filled up to four pages, the four that one folded sheet holds.
    const QString path = Path(QStringLiteral("short.txt"));
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and does not compile
    // in a function that returns a QString.
    EXPECT_TRUE(WriteBook(path, {"Once upon a time", "#a comment", "there was a booklet."}));
    return path;
  }
};

TEST_F(QuillorySetupTest, ControlsStandWhereTheyBelongWithTheirSettings) {
  // The twips are x, y, width and height, 1440 to the inch, and TwipsRect converts them before the
  // comparison. An empty tip means that the control must have no tooltip.
  struct Control {
    const char* name;
    QRect twips;
    const char* tip;
    bool shown;
  };
  const Control controls[] = {
      {"txtBookTextFile", {0, 0, 7695, 285}, "Currently Loaded Text File", true},
      {"LstText", {0, 240, 7695, 1320}, "Displays unformatted text", true},
      {"lstPages(0)", {0, 1560, 7450, 7620}, "Left hand Page", true},
      {"lstPages(1)", {7440, 1560, 7450, 7620}, "Right hand Page", true},
      {"Label1", {8040, 600, 975, 255}, "", true},
      {"txtThisPage", {9480, 600, 375, 285}, "Sets page to load for viewing and printing", true},
      {"txtLines", {8880, 9360, 735, 225}, "", false},
      {"LblFonts", {4560, 9120, 1095, 255}, "", false},
  };
  // Until the window is on the screen its layout may not have run, and geometry() could still give
  // places from before it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = Child<QWidget>(c.name);
    ASSERT_NE(widget, nullptr);
    const QRect stood = TwipsRect(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height());
    if (c.shown) {
      // At the window's first size the layout keeps each control near where it stood: the path
      // field and the lists to a few pixels, the page field as far as its label's caption says.
      const QRect at = widget->geometry();
      // Edges are compared rather than sizes, so a control that moved is caught as well as one
      // that was stretched. The first pair spells out its type; the bare braces after it take
      // theirs from it.
      for (const auto& [now, then] : {std::pair{at.left(), stood.left()},
                                      {at.top(), stood.top()},
                                      {at.right(), stood.right()},
                                      {at.bottom(), stood.bottom()}}) {
        // The tolerance holds for each edge alone, so a width may be off by up to 32 when the two
        // sides differ in opposite directions.
        EXPECT_NEAR(now, then, 16)
            << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
      }
    } else {
      EXPECT_EQ(widget->geometry(), stood);
    }
    EXPECT_EQ(widget->toolTip(), QString::fromLatin1(c.tip));
    // isVisibleTo asks whether the control would show along with the window, so the answer depends
    // on the control's own hidden state and not on whether the window is up.
    EXPECT_EQ(widget->isVisibleTo(&window), c.shown);
  }
  for (const char* name : {"LstText", "lstPages(0)", "lstPages(1)", "LblFonts"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Child<QWidget>(name)->font().family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(Child<QWidget>(name)->font().pointSizeF(), 8.25);
  }
  EXPECT_EQ(Child<QLabel>("Label1")->text(), QStringLiteral("Current Page"));
  EXPECT_EQ(Child<QLabel>("LblFonts")->text(), QStringLiteral("LblFonts"));
  EXPECT_TRUE(Field("txtBookTextFile")->isReadOnly());
  EXPECT_TRUE(Field("txtBookTextFile")->text().isEmpty());
  EXPECT_FALSE(Field("txtLines")->isEnabled());
  EXPECT_TRUE(Field("txtLines")->text().isEmpty());
  EXPECT_EQ(PageText(), QStringLiteral("1"));
  EXPECT_EQ(Field("txtThisPage")->alignment(), Qt::AlignCenter);
  EXPECT_TRUE(Rows("LstText").isEmpty());
  EXPECT_TRUE(Rows("lstPages(0)").isEmpty());
  EXPECT_TRUE(Rows("lstPages(1)").isEmpty());
  QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(Child<QWidget>("LstText"));
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->role(), QAccessible::List);
  EXPECT_EQ(rows->text(QAccessible::Name), QStringLiteral("Unformatted text"));
}

// The window first opens at its size in twips, wherever the desktop puts it, and resizes; its
// frame has the desktop's buttons.
TEST_F(QuillorySetupTest, WindowHasItsCaptionFirstSizeAndFiveMenuCommands) {
  EXPECT_EQ(window.objectName(), QStringLiteral("QuillorySetup"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillory"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The size in twips is that of the central widget. The menu bar lies outside it, so the window
  // itself may be taller.
  EXPECT_EQ(window.centralWidget()->size(), TwipsSize(14940, 9270));
  EXPECT_LT(window.minimumSize().width(), window.width());
  EXPECT_LT(window.minimumSize().height(), window.height());
  EXPECT_GT(window.maximumSize().width(), window.width());
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

  // The commands stand directly in the menu bar, with no menu below them. Their order counts,
  // since they are compared index by index once the lengths are known to agree.
  const QList<QAction*> commands = window.menuBar()->actions();
  const std::pair<const char*, const char*> expected[] = {
      {"&Load Text File", "mnuLoadTextFile"},   {"&Printer Setup", "mnuPrinterSetup"},
      {"Booklet La&yout…", "mnuBookletLayout"}, {"Print &This Page", "mnuPrintPages"},
      {"Print &Booklet", "mnuPrintBooklet"},    {"Print in &Sections", "mnuPrintSections"},
      {"&Edit Pages", "mnuEditPages"},          {"&Help", "mnuHelp"}};
  ASSERT_EQ(commands.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    // One caption holds an ellipsis character, which takes several bytes in UTF-8, so the captions
    // need fromUtf8. The object names are plain ASCII, for which fromLatin1 is enough.
    EXPECT_EQ(commands[i]->text(), QString::fromUtf8(expected[i].first));
    EXPECT_EQ(commands[i]->objectName(), QString::fromLatin1(expected[i].second));
    EXPECT_EQ(commands[i]->menu(), nullptr);
  }
}

// The book names the window, so that two of them are told apart in a task bar.
TEST_F(QuillorySetupTest, TheTitleNamesTheBook) {
  EXPECT_EQ(support::ShownCaption(&window), QStringLiteral("Quillory"));
  EXPECT_TRUE(window.windowFilePath().isEmpty());
  const QString path = ShortBook();
  Load(LocalPath(path));
  EXPECT_EQ(support::ShownCaption(&window), QStringLiteral("short.txt — Quillory"));
  EXPECT_EQ(window.windowFilePath(), path);
  // Qt's mark of unsaved changes in a name is shown as it is.
  const QString marked = Path(QStringLiteral("a[*]b.txt"));
  ASSERT_TRUE(WriteBook(marked, {"x"}));
  Load(LocalPath(marked));
  // Qt reads [*] in a window title as the place of its modified mark and drops it while nothing is
  // modified. The name comes out whole only if the title escapes it, which Qt does by doubling it.
  EXPECT_EQ(support::ShownCaption(&window), QStringLiteral("a[*]b.txt — Quillory"));
  // Without a book the window is the program's again.
  window.LoadFile({});
  EXPECT_EQ(support::ShownCaption(&window), QStringLiteral("Quillory"));
}

TEST_F(QuillorySetupTest, LoadingFillsTheRowsAndShowsTheSpreadOfPageOne) {
  const QString path = ShortBook();
  Load(LocalPath(path));

  EXPECT_EQ(dialog.seen_init_dir, LocalPath(Folder()));
  EXPECT_EQ(dialog.seen_filter, "Text files|*.txt|All files|*");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Field("txtBookTextFile")->text(), path);
  // Each page takes 36 rows with its header, and the last page lacks its final row: 4 x 36 - 1 =
  // 143. Page n starts at row (n - 1) x 36, which puts page 2 at row 36 and page 4 at row 108.
  EXPECT_EQ(Field("txtLines")->text(), QStringLiteral("143"));
  const QStringList rows = Rows("LstText");
  ASSERT_EQ(rows.size(), 143);
  // Row 0 is the page header and row 1 a single space, so the book's text starts at row 2. That is
  // why other tests read value(2) for the first line.
  EXPECT_EQ(rows.mid(0, 4),
            QStringList({"Page  1", " ", "Once upon a time", "there was a booklet."}));
  EXPECT_EQ(rows[36], QStringLiteral("Page  2"));
  EXPECT_EQ(rows[108], QStringLiteral("Page  4"));

  const QStringList left = Rows("lstPages(0)");
  const QStringList right = Rows("lstPages(1)");
  ASSERT_EQ(left.size(), 36);
  ASSERT_EQ(right.size(), 36);
  // Page 1 shares its side of the sheet with the last page, so the left list shows page 4. The
  // 36th row of that page would be row 143 of LstText, which ends at 142, and it is filled with an
  // empty string.
  EXPECT_EQ(left.mid(0, 3), QStringList({"Page  4", " ", ""}));
  EXPECT_EQ(left[35], QString());
  EXPECT_EQ(right, rows.mid(0, 36));

  // A screen reader reads the same rows.
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Child<QWidget>("LstText"));
  // This has to stop the test on failure, because child(2) is dereferenced next and a shorter list
  // would have no such child.
  ASSERT_GT(list->childCount(), 2);
  EXPECT_EQ(list->child(2)->text(QAccessible::Name), QStringLiteral("Once upon a time"));
}

// A lone LF, and every other character the editor shows by a stand-in, shows in the lists as the
// editor shows it.
TEST_F(QuillorySetupTest, RowsShowALoneLfAsTheEditorDoes) {
  const QString path = Path("book.txt");
  // The three escaped bytes are U+2028, the line separator, in UTF-8. The literal is split after
  // them because the b of "break" is a hex digit and would be read as part of the last escape.
  ASSERT_TRUE(support::WriteBytes(path,
                                  "lone\nlf and\xe2\x80\xa8"
                                  "break\r\n"));
  Load(LocalPath(path));
  EXPECT_EQ(Rows("LstText").value(2), QStringLiteral(u"lone↓lf and□break"));
  EXPECT_EQ(Rows("lstPages(1)").value(2), QStringLiteral(u"lone↓lf and□break"));
}

TEST_F(QuillorySetupTest, RowsOfUtf8And8BitBooksReadAlike) {
  // The same two words in two encodings. In the second book the byte e9 is followed by a space,
  // which cannot be valid UTF-8, so the reader has to take the file as 8-bit text.
  const std::pair<const char*, QByteArray> books[] = {
      {"utf8.txt", "Caf\xc3\xa9 cr\xc3\xa8me\r\n"},
      {"ansi.txt", "Caf\xe9 cr\xe8me\r\n"},
  };
  for (const auto& [name, bytes] : books) {
    SCOPED_TRACE(name);
    const QString path = Path(QString::fromLatin1(name));
    ASSERT_TRUE(support::WriteBytes(path, bytes));
    Load(LocalPath(path));
    EXPECT_EQ(Rows("LstText").value(2), QStringLiteral(u"Café crème"));
    EXPECT_EQ(Rows("lstPages(1)").value(2), QStringLiteral(u"Café crème"));
  }
}

TEST_F(QuillorySetupTest, CancelWithoutABookLoadsNothingAndSetsTheCountToZero) {
  // nullopt is a cancelled file dialog. With no earlier book to fall back on, each page list still
  // gets 36 empty rows while LstText gets none, unlike the state before any load, where all three
  // have no rows.
  Load(std::nullopt);

  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(Field("txtBookTextFile")->text().isEmpty());
  EXPECT_EQ(Field("txtLines")->text(), QStringLiteral("0"));
  EXPECT_TRUE(Rows("LstText").isEmpty());
  EXPECT_EQ(Rows("lstPages(0)"), QStringList(36, QString()));
  EXPECT_EQ(Rows("lstPages(1)"), QStringList(36, QString()));

  // With the count at 0 a click wraps to 1 and shows nothing, since there is no book.
  Field("txtThisPage")->setText(QStringLiteral("3"));
  ClickPageField();
  EXPECT_EQ(PageText(), QStringLiteral("1"));
  EXPECT_EQ(Rows("lstPages(1)"), QStringList(36, QString()));
}

TEST_F(QuillorySetupTest, CancelAfterABookReloadsThatBook) {
  const QString path = ShortBook();
  Load(LocalPath(path));
  // The file changes on disk after the first load, so only a second read can bring the new line
  // into the lists. Rows kept in memory would still show the old one.
  ASSERT_TRUE(WriteBook(path, {"A changed first line"}));

  Load(std::nullopt);

  EXPECT_EQ(Field("txtBookTextFile")->text(), path);
  EXPECT_EQ(Rows("LstText").value(2), QStringLiteral("A changed first line"));
  EXPECT_EQ(Rows("lstPages(1)").value(2), QStringLiteral("A changed first line"));
}

TEST_F(QuillorySetupTest, ClickingThePageFieldStepsByTwoAndShowsTheSpread) {
  Load(LocalPath(ShortBook()));
  struct Step {
    const char* before;
    const char* after;
    const char* left;  // headers of the spread shown after the click
    const char* right;
  };
  // A click adds 2 and goes to 1 when the sum is past the last page: 1 gives 3, while 3 and 4
  // would give 5 and 6 and so give 1. Text that is no number counts as 0, so the empty field and x
  // both give 2. In each spread the even page stands on the left and the odd one on the right.
  const Step steps[] = {
      {"1", "3", "Page  2", "Page  3"}, {"3", "1", "Page  4", "Page  1"},
      {"", "2", "Page  2", "Page  3"},  {"4", "1", "Page  4", "Page  1"},
      {"x", "2", "Page  2", "Page  3"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.before);
    Field("txtThisPage")->setText(QString::fromLatin1(step.before));
    ClickPageField();
    EXPECT_EQ(PageText(), QString::fromLatin1(step.after));
    EXPECT_EQ(Rows("lstPages(0)").value(0), QString::fromLatin1(step.left));
    EXPECT_EQ(Rows("lstPages(1)").value(0), QString::fromLatin1(step.right));
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(QuillorySetupTest, ClickBeforeAnyLoadChangesNothing) {
  ClickPageField();
  EXPECT_EQ(PageText(), QStringLiteral("1"));
  // The lists stay without rows, so a click before any load does not even add the blank rows that
  // a cancelled load leaves behind.
  EXPECT_TRUE(Rows("lstPages(0)").isEmpty());
  EXPECT_TRUE(Rows("lstPages(1)").isEmpty());
}

TEST_F(QuillorySetupTest, LoadingKeepsThePageField) {
  // The page is set before the load, which must show the spread of the number it finds, here pages
  // 2 and 3, rather than go back to page 1.
  Field("txtThisPage")->setText(QStringLiteral("2"));
  Load(LocalPath(ShortBook()));
  EXPECT_EQ(PageText(), QStringLiteral("2"));
  EXPECT_EQ(Rows("lstPages(0)").value(0), QStringLiteral("Page  2"));
  EXPECT_EQ(Rows("lstPages(1)").value(0), QStringLiteral("Page  3"));
}

TEST_F(QuillorySetupTest, TypingShowsTheSpreadAndMarksANumberThatIsNoPage) {
  Load(LocalPath(ShortBook()));
  QLineEdit* field = Field("txtThisPage");
  // Colour and tooltip are taken while the field holds 1, a page that exists. The marks of a bad
  // number are then checked as a change from these, and after the 2 as gone again.
  const QColor normal = field->palette().color(QPalette::Text);
  const QString tip = field->toolTip();
  field->setFocus();

  // Selecting the old text makes the typed key replace it; otherwise the 9 would join the 1
  // already there and make a number of two digits.
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("9"));
  // A number past the last page blanks both lists, so the spread shown before does not stay beside
  // a number it does not belong to.
  EXPECT_EQ(Rows("lstPages(0)"), QStringList(36, QString()));
  EXPECT_EQ(Rows("lstPages(1)"), QStringList(36, QString()));
  EXPECT_NE(field->palette().color(QPalette::Text), normal);
  EXPECT_TRUE(field->toolTip().contains(QStringLiteral("1 to 4")))
      << field->toolTip().toStdString();

  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("2"));
  EXPECT_EQ(Rows("lstPages(0)").value(0), QStringLiteral("Page  2"));
  EXPECT_EQ(field->palette().color(QPalette::Text), normal);
  EXPECT_EQ(field->toolTip(), tip);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(QuillorySetupTest, PrintWithoutABookSaysSoAndPrintsNothing) {
  Trigger("mnuPrintPages");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("No Text File Selected"));
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error"));
  EXPECT_EQ(messages.shown[0].style, qt::MessageStyle::kExclamation);
  EXPECT_TRUE(printer.printed.empty());
  // Documents are counted apart from printed text, so this also rules out a job that was started
  // and left empty.
  EXPECT_EQ(printer.documents, 0);
}

TEST_F(QuillorySetupTest, PrintPrintsTheListsRowByRowAndRestoresThePageField) {
  Load(LocalPath(ShortBook()));
  // Set without typing: the print itself must show this page first.
  Field("txtThisPage")->setText(QStringLiteral("3"));
  std::vector<std::pair<int, int>> selected;  // both lists' selected rows as each row printed
  // The callback runs for each piece of text as it is printed and so sees the selection of that
  // moment. After the command only the last selected row would be left to look at.
  printer.on_print = [&](const support::Printed&) {
    selected.emplace_back(CurrentRow("lstPages(0)"), CurrentRow("lstPages(1)"));
  };

  Trigger("mnuPrintPages");

  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(printer.documents, 1);
  EXPECT_EQ(printer.document_name, "short.txt, pages 2 and 3");  // as the print queue shows it
  EXPECT_EQ(PageText(), QStringLiteral("3"));
  const QStringList left = Rows("lstPages(0)");
  const QStringList right = Rows("lstPages(1)");
  EXPECT_EQ(left.value(0), QStringLiteral("Page  2"));
  EXPECT_EQ(right.value(0), QStringLiteral("Page  3"));

  // Both start as 36 empty strings, and a row that is never printed stays that way. It then equals
  // an empty row of the list, so the comparison holds whether or not empty rows are sent to the
  // printer.
  QStringList printed_left(36), printed_right(36);
  ASSERT_EQ(selected.size(), printer.printed.size());
  for (std::size_t i = 0; i < printer.printed.size(); ++i) {
    const support::Printed& p = printer.printed[i];
    // Rows are 250 units apart and the first stands at 250, so a y of 250 gives row 0 and a y of
    // 9000 gives row 35. Rounding before the cast keeps a slightly small y from landing one row
    // too high.
    const int row = static_cast<int>(std::lround(p.y / 250)) - 1;
    ASSERT_GE(row, 0);
    ASSERT_LT(row, 36);
    EXPECT_EQ(selected[i], std::make_pair(row, row));
    EXPECT_EQ(p.font, "Courier New");
    EXPECT_FLOAT_EQ(p.size, 8.25f);
    EXPECT_TRUE(p.bold);
    // The left page is printed at 250 and the right one at 35 x 250 = 8750. Any other x has to
    // stop the test here, since the next statement would count it as the right page.
    ASSERT_TRUE(p.x == 250 || p.x == 35 * 250) << p.x;
    (p.x == 250 ? printed_left : printed_right)[row] = QString::fromStdString(p.text);
  }
  EXPECT_EQ(printed_left, left);
  EXPECT_EQ(printed_right, right);
  // The selection is not put back after the print: both lists stay on 35, the last of their 36
  // rows.
  EXPECT_EQ(CurrentRow("lstPages(0)"), 35);
  EXPECT_EQ(CurrentRow("lstPages(1)"), 35);
}

// The window says how long the booklet is, in pages and in the sheets a print takes, for each book
// as it is loaded.
TEST_F(QuillorySetupTest, CountLabelShowsTheBooksPagesAndSheets) {
  auto* count = Child<QLabel>("lblBookCount");
  ASSERT_NE(count, nullptr);
  EXPECT_FALSE(count->isVisibleTo(&window));  // no book, nothing to count
  Load(LocalPath(ShortBook()));
  EXPECT_TRUE(count->isVisibleTo(&window));
  EXPECT_EQ(count->text(), QStringLiteral("4 pages on 1 sheet"));
  const QString longer = Path(QStringLiteral("longer.txt"));
  // Each #NP starts a new page, so this is five pages of text. They are filled up to the next
  // multiple of four, which makes 8 pages on 2 sheets.
  ASSERT_TRUE(
      WriteBook(longer, {"one", "#NP", "two", "#NP", "three", "#NP", "four", "#NP", "five"}));
  Load(LocalPath(longer));
  EXPECT_EQ(count->text(), QStringLiteral("8 pages on 2 sheets"));
}

// Into a PDF file the page is found only where it went: the file is named. On a printer nothing
// is said (the test above).
TEST_F(QuillorySetupTest, PrintIntoAPdfFileNamesTheFile) {
  Load(LocalPath(ShortBook()));
  Field("txtThisPage")->setText(QStringLiteral("3"));
  // Apart from this setting the steps are those of the print to a printer, so the output file
  // alone brings up the closing message.
  printer.output_file = "/books/short.pdf";
  Trigger("mnuPrintPages");
  EXPECT_EQ(printer.documents, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Done: the sheet side of pages 2 and 3 went into the PDF file \"/books/short.pdf\".");
  EXPECT_EQ(messages.shown[0].style, qt::MessageStyle::kOkOnly);
  EXPECT_EQ(messages.shown[0].title, "Print This Page");
}

TEST_F(QuillorySetupTest, PrintOfANumberThatIsNoPageSaysWhichPagesExist) {
  Load(LocalPath(ShortBook()));
  // Too high, too low, not a number and empty are refused alike, and the field keeps the refused
  // text as it was typed.
  for (const char* text : {"9", "0", "two", ""}) {
    SCOPED_TRACE(text);
    // Without this the messages of earlier passes would add up, and the count of one would fail
    // from the second pass on.
    messages.shown.clear();
    Field("txtThisPage")->setText(QString::fromLatin1(text));
    Trigger("mnuPrintPages");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("1 to 4")));
    EXPECT_EQ(PageText(), QString::fromLatin1(text));
  }
  EXPECT_TRUE(printer.printed.empty());
  EXPECT_EQ(printer.documents, 0);
}

TEST_F(QuillorySetupTest, PrintingThatFailsGivesTheReasonAndRestoresThePageField) {
  Load(LocalPath(ShortBook()));
  // The kind of failure selects the sentence; the printer's name and the reason given here are set
  // into it, as the expected message below shows.
  printer.failure = support::FailureOf(booklet::PrintFailure::Kind::kJobNotTaken, "desk",
                                       "The printer is out of paper");
  // Spaces around the number do not stop it from being read as page 2. What comes back after the
  // failure is the exact text, spaces included, and not the number read from it.
  Field("txtThisPage")->setText(QStringLiteral(" 2 "));
  Trigger("mnuPrintPages");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.startsWith(
      QStringLiteral("The page was not printed: the printer \"desk\" did not take the job (The "
                     "printer is out of paper).")));
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error"));
  EXPECT_EQ(PageText(), QStringLiteral(" 2 "));
}

TEST_F(QuillorySetupTest, ABookThatCannotBeReadIsReportedAndChangesNothing) {
  const QString good = ShortBook();
  Load(LocalPath(good));
  // The state after the good load, against which each failed load is compared. A load that cleared
  // the lists before it had read the new file would show up here.
  const QStringList rows = Rows("LstText"), left = Rows("lstPages(0)"), right = Rows("lstPages(1)");
  // The reasons are built with strerror instead of being written out, so the test holds whatever
  // wording the C library has for a missing file and for a folder read as a file.
  const std::pair<QString, QString> failures[] = {
      {Path(QStringLiteral("missing.txt")), QString::fromLocal8Bit(std::strerror(ENOENT))},
      {Folder(), QString::fromLocal8Bit(std::strerror(EISDIR))},
  };
  for (const auto& [bad, reason] : failures) {
    SCOPED_TRACE(bad.toStdString());
    messages.shown.clear();
    Load(LocalPath(bad));
    ASSERT_EQ(messages.shown.size(), 1u);
    const support::Message& message = messages.shown[0];
    EXPECT_TRUE(message.text.contains(bad));
    EXPECT_TRUE(message.text.contains(reason)) << message.text.toStdString();
    EXPECT_EQ(message.title, QStringLiteral("Error"));
    EXPECT_EQ(message.style, qt::MessageStyle::kExclamation);
    EXPECT_EQ(Field("txtBookTextFile")->text(), good);
    EXPECT_EQ(Field("txtLines")->text(), QStringLiteral("143"));
    EXPECT_EQ(Rows("LstText"), rows);
    EXPECT_EQ(Rows("lstPages(0)"), left);
    EXPECT_EQ(Rows("lstPages(1)"), right);
  }
  // The next print is still that of the book loaded before.
  Trigger("mnuPrintPages");
  EXPECT_EQ(printer.documents, 1);
}

TEST_F(QuillorySetupTest, PrinterSetupShowsThePrinterDialog) {
  Trigger("mnuPrinterSetup");
  EXPECT_EQ(dialog.printer_setups, 1);
}

TEST_F(QuillorySetupTest, ComingBackFromAnotherWindowRestoresThePrintSettings) {
  window.activateWindow();
  ASSERT_TRUE(BecomesActive(&window));
  EXPECT_EQ(window.state().print_settings().font_name, "Courier New");
  EXPECT_FLOAT_EQ(window.state().print_settings().font_size, 8.25f);
  // The hidden label shows the print font.
  EXPECT_EQ(Child<QLabel>("LblFonts")->font().family(), QStringLiteral("Courier New"));

  QWidget other;
  qt::WatchActivation(&other, [] {});
  other.show();
  other.activateWindow();
  // The other window has to become active first. If it did not, the main window would never have
  // lost activation, and the checks at the end would only repeat those at the start.
  ASSERT_TRUE(BecomesActive(&other));

  window.activateWindow();
  ASSERT_TRUE(BecomesActive(&window));
  EXPECT_EQ(window.state().print_settings().font_name, "Courier New");
  EXPECT_FLOAT_EQ(window.state().print_settings().font_size, 8.25f);
}

TEST_F(QuillorySetupTest, EditPagesOpensTheBookInTheEditorOnlyWithABook) {
  Trigger("mnuEditPages");
  EXPECT_FALSE(window.TextEdit()->isVisible());
  // The command leaves the editor hidden and without a file when there is no book. TextEdit()
  // already returns an editor at this point, so it does not depend on having been opened.
  EXPECT_TRUE(window.TextEdit()->CurrentFile().isEmpty());

  const QString book = ShortBook();
  Load(LocalPath(book));
  Trigger("mnuEditPages");
  ASSERT_TRUE(BecomesActive(window.TextEdit()));
  EXPECT_EQ(window.TextEdit()->CurrentFile(), book);
  EXPECT_EQ(support::ShownCaption(window.TextEdit()),
            QStringLiteral("Quillory Text Edit  ") + book);

  // Opening it again brings the one editor back rather than making another.
  window.activateWindow();
  ASSERT_TRUE(BecomesActive(&window));
  Trigger("mnuEditPages");
  ASSERT_TRUE(BecomesActive(window.TextEdit()));
  // The name narrows the search to the book editor, since the help editor is an object of the same
  // class.
  EXPECT_EQ(window.findChildren<QuilloryTextEdit*>(QStringLiteral("QuilloryTextEdit")).size(), 1);
}

TEST_F(QuillorySetupTest, HelpOpensTheHelpWindow) {
  Trigger("mnuHelp");
  ASSERT_TRUE(BecomesActive(window.HelpWindow()));
  EXPECT_EQ(window.HelpWindow()->windowTitle(), QStringLiteral("Quillory Help"));
}

TEST_F(QuillorySetupTest, ClosingTheMainWindowClosesTheOthersAndEndsTheProgram) {
  // Edit Pages opens nothing without a book, so the pass for the book editor depends on this load.
  Load(LocalPath(ShortBook()));
  // The program's own windows, which the main window owns, close with it, and so does a window of
  // no owner as the program ends.
  QWidget unowned;
  // Each function opens its window only when it is called, so a pass has that one window open
  // beside the main window and tests its closing alone.
  const std::pair<const char*, std::function<QWidget*()>> others[] = {
      {"help",
       [&] {
         Trigger("mnuHelp");
         return static_cast<QWidget*>(window.HelpWindow());
       }},
      {"book editor",
       [&] {
         Trigger("mnuEditPages");
         return static_cast<QWidget*>(window.TextEdit());
       }},
      {"help editor",
       [&] {
         window.HelpWindow()->HelpEdit()->Open();
         return static_cast<QWidget*>(window.HelpWindow()->HelpEdit());
       }},
      {"unowned",
       [&] {
         unowned.show();
         return &unowned;
       }},
  };
  for (const auto& [name, other_of] : others) {
    SCOPED_TRACE(name);
    // The pass before closed the main window, so it has to be shown again before it can be closed
    // again.
    window.show();
    QWidget* other = other_of();
    ASSERT_TRUE(other->isVisible());
    // The zero timer queues the close for the first turn of the event loop. Called directly,
    // close() would come before exec(), and the loop would start with no window left whose closing
    // could end it.
    QTimer::singleShot(0, &window, [&] { window.close(); });
    QTimer give_up;
    give_up.setSingleShot(true);
    // The way out if closing does not end the loop. After ten seconds it stops with 1 instead of
    // 0, and the single-shot timer is then no longer active, so both checks after exec() fail
    // instead of the test hanging.
    QObject::connect(&give_up, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    give_up.start(10000);

    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(give_up.isActive());  // ended at once
    EXPECT_FALSE(other->isVisible());
  }
}

// Print to File named the book itself: both prints refuse it and say why, and the book keeps its
// text.
TEST(QuillorySetupPdfTest, PrintsIntoTheBookAreRefused) {
  support::StandInServices stand_ins;
  const QString book = stand_ins.Path(QStringLiteral("book.txt"));
  ASSERT_TRUE(WriteBook(book, {"Once upon a time"}));
  // The raw bytes are kept, so a print that opened the book for writing and cut it short would be
  // noticed even if it wrote nothing.
  const QByteArray before = support::ReadBytes(book);
  support::MessageLog& messages = stand_ins.messages;
  stand_ins.dialog.answers.push_back(LocalPath(book));
  qt::QtPrinter qt_printer;
  qt::ChosenPrinter printer(qt_printer);
  qt_printer.SetPdfOutput(book);
  QuillorySetup window(
      {stand_ins.files, messages, stand_ins.dialog, printer, stand_ins.clock, stand_ins.Folder()});
  window.findChild<QAction*>(QStringLiteral("mnuLoadTextFile"))->trigger();
  for (const char* command : {"mnuPrintPages", "mnuPrintBooklet"}) {
    SCOPED_TRACE(command);
    messages.shown.clear();
    messages.answers = {0};  // Print Booklet asks how the paper goes: both sides by the printer
    window.findChild<QAction*>(QString::fromLatin1(command))->trigger();
    ASSERT_FALSE(messages.shown.empty());
    // The last message is the one looked at, because Print Booklet asks its question before it
    // refuses.
    EXPECT_TRUE(messages.shown.back().text.contains(QStringLiteral("(It is the book itself)")))
        << messages.shown.back().text.toStdString();
    EXPECT_EQ(support::ReadBytes(book), before);
  }
}

// The same print through the real printer into a PDF file: the left list's words stand on the left
// half of the sheet, the right list's on the right half.
TEST(QuillorySetupPdfTest, PrintPutsWhatTheListsShowOnOneSheet) {
  support::StandInServices stand_ins;
  const QString book = stand_ins.Path(QStringLiteral("book.txt"));
  ASSERT_TRUE(WriteBook(book, {"Once upon a time", "#NP", "there was a booklet."}));
  const QString pdf_path = stand_ins.Path(QStringLiteral("sheet.pdf"));
  support::MessageLog& messages = stand_ins.messages;
  stand_ins.dialog.answers.push_back(LocalPath(book));
  qt::QtPrinter qt_printer;
  qt::ChosenPrinter printer(qt_printer);
  qt_printer.SetPdfOutput(pdf_path);
  QuillorySetup window(
      {stand_ins.files, messages, stand_ins.dialog, printer, stand_ins.clock, stand_ins.Folder()});
  window.findChild<QAction*>(QStringLiteral("mnuLoadTextFile"))->trigger();
  // With the field at 2 the sheet side holds page 2 on the left and page 3 on the right. The #NP
  // put the second line of the book on page 2, so its words are expected in the left half.
  window.findChild<QLineEdit*>(QStringLiteral("txtThisPage"))->setText(QStringLiteral("2"));

  window.findChild<QAction*>(QStringLiteral("mnuPrintPages"))->trigger();

  // Only that it went into the file.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(pdf_path)) << messages.shown[0].text.toStdString();
  const std::optional<pdf::PdfPages> pages = pdf::ReadPdf(pdf_path);
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->page_count, 1);
  QStringList left_words, right_words;
  for (const pdf::PdfWord& word : pages->first_page) {
    // A word belongs to the half in which the centre of its box lies, so a box that reaches
    // slightly over the middle is still counted on its own side.
    const bool left = word.box.center().x() < pages->first_page_size.width() / 2;
    (left ? left_words : right_words) << word.text;
  }
  // Gives the words of a list in row order. Empty parts are skipped, so blank rows and runs of
  // spaces add nothing, just as they leave no word in the PDF file.
  const auto words_of = [&](const char* list) {
    QStringList words;
    const QAbstractItemModel* model =
        window.findChild<QListView*>(QString::fromLatin1(list))->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      words << model->index(r, 0).data().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return words;
  };
  EXPECT_EQ(left_words, words_of("lstPages(0)"));
  EXPECT_EQ(right_words, words_of("lstPages(1)"));
  // Written out in addition to the comparison with the list, since an empty list and an empty half
  // of the sheet would also be equal.
  EXPECT_EQ(left_words, QStringList({"Page", "2", "there", "was", "a", "booklet."}));
}

// The window's prints into a PDF file, written on cairo, show on every page what Qt's own PDF of
// them showed, and the window says the same about them: This Page, the booklet in either order of
// its sides (one PDF file each time) and in sections, a folder that is not there.
TEST(QuillorySetupPdfTest, PrintsIntoAFileAreWrittenOnCairoShowingWhatQtsPdfShowed) {
  support::StandInServices stand_ins;
  const QString book = stand_ins.Path(QStringLiteral("book.txt"));
  QStringList rows;
  // One sheet holds four pages of 36 rows, 144 in all, headers included. These 150 lines do not
  // fit on it, so the booklet cases have to print more than one sheet.
  for (int i = 0; i < 150; ++i) rows << QStringLiteral("row %1 of the booklet").arg(i);
  rows << QString(200, QLatin1Char('x'));  // cut at the fold
  ASSERT_TRUE(WriteBook(book, rows));
  const QString out = stand_ins.Path(QStringLiteral("out.pdf"));
  const QString qt_pdf = stand_ins.Path(QStringLiteral("qt.pdf"));
  // The path in out is the same for all cases but the last, whose folder does not exist. The
  // answers are given in the order in which the window asks.
  const struct {
    const char* what;
    const char* command;
    QString out;
    std::vector<int> answers;  // how the paper goes; Print Anyway at the cut rows; go on
  } cases[] = {
      {"this page", "mnuPrintPages", out, {0}},
      {"one side at a time", "mnuPrintBooklet", out, {0, 0, 0}},
      {"both sides by the printer", "mnuPrintBooklet", out, {1, 0, 0}},
      {"in sections of a sheet", "mnuPrintSections", out, {1, 0, 0}},
      {"no folder",
       "mnuPrintBooklet",
       stand_ins.Path(QStringLiteral("missing/out.pdf")),
       {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The messages the window showed, printing through `printer` into the file Printer Setup
    // chose on `qt_printer`.
    const auto print = [&](booklet::Printer& printer, qt::QtPrinter& qt_printer) {
      qt_printer.SetPdfOutput(c.out);
      support::MessageLog& messages = stand_ins.messages;
      messages.shown.clear();
      // Assigning replaces whatever answers the last run left unused, which would otherwise be
      // mixed with the answers meant for this one.
      messages.answers.assign(c.answers.begin(), c.answers.end());
      stand_ins.dialog.answers.push_back(LocalPath(book));
      // The window lives for one run only, so its page field and loaded book do not carry over
      // from the Qt run to the cairo run.
      QuillorySetup window({stand_ins.files, messages, stand_ins.dialog, printer, stand_ins.clock,
                            stand_ins.Folder()});
      window.findChild<QAction*>(QStringLiteral("mnuLoadTextFile"))->trigger();
      window.findChild<QAction*>(QString::fromLatin1(c.command))->trigger();
      QStringList told;
      for (const support::Message& message : messages.shown) told << message.text;
      return told;
    };
    QFile::remove(out);
    qt::QtPrinter qt_printer;
    // Here one object is both the printer that prints and the one whose output file is set. In the
    // second run a ChosenPrinter prints, built on a fresh QtPrinter that holds the output file.
    const QStringList qt_told = print(qt_printer, qt_printer);
    ASSERT_FALSE(qt_told.isEmpty());
    // QFile::rename does not overwrite, so the copy left by the case before has to go first.
    QFile::remove(qt_pdf);
    // Both runs must print to the same path, because their messages can name it and are compared
    // word for word; the first file is therefore moved aside. With the missing folder there is
    // nothing to move, rename returns false, and the second run is expected to leave no file
    // either.
    const bool printed = QFile::rename(out, qt_pdf);
    qt::QtPrinter chosen_qt;
    qt::ChosenPrinter chosen(chosen_qt);
    EXPECT_EQ(print(chosen, chosen_qt), qt_told);
    EXPECT_EQ(QFileInfo::exists(out), printed);
    if (!printed) {
      EXPECT_TRUE(qt_told.back().contains(QStringLiteral("missing")))
          << qt_told.back().toStdString();
      continue;
    }
    const std::optional<pdf::PdfPages> cairo_pages = pdf::ReadPdf(out);
    const std::optional<pdf::PdfPages> qt_pages = pdf::ReadPdf(qt_pdf);
    ASSERT_TRUE(cairo_pages && qt_pages);
    // The producers show that the two files come from different writers. Without this, two files
    // from the same writer would pass the comparisons below and prove nothing.
    EXPECT_EQ(cairo_pages->producer.left(6), QStringLiteral("cairo "));
    EXPECT_EQ(qt_pages->producer.left(3), QStringLiteral("Qt "));
    EXPECT_EQ(cairo_pages->title, qt_pages->title);
    EXPECT_EQ(cairo_pages->first_page_size, qt_pages->first_page_size);
    const auto cairo_words = pdf::WordsAndBoxesOfEveryPage(out);
    const auto qt_words = pdf::WordsAndBoxesOfEveryPage(qt_pdf);
    ASSERT_TRUE(cairo_words && qt_words);
    // The loops take their bounds from the Qt file and index the cairo file with them, so unequal
    // counts have to stop the test here and again for each page.
    ASSERT_EQ(cairo_words->size(), qt_words->size());
    for (std::size_t p = 0; p < qt_words->size(); ++p) {
      ASSERT_EQ((*cairo_words)[p].size(), (*qt_words)[p].size()) << "page " << p + 1;
      for (std::size_t w = 0; w < (*qt_words)[p].size(); ++w) {
        const pdf::PdfWord& word = (*cairo_words)[p][w];
        const pdf::PdfWord& qt_word = (*qt_words)[p][w];
        EXPECT_EQ(word.text, qt_word.text);
        // Its bottom comes from the font's descent, which a reader takes a little lower from
        // cairo's fonts of one-byte codes.
        EXPECT_NEAR(word.box.left(), qt_word.box.left(), 0.1) << qt_word.text.toStdString();
        EXPECT_NEAR(word.box.right(), qt_word.box.right(), 0.1) << qt_word.text.toStdString();
        EXPECT_NEAR(word.box.top(), qt_word.box.top(), 0.1) << qt_word.text.toStdString();
      }
    }
  }
}

// A print server that takes connections and never answers (a loopback socket that accepts and
// stays silent) must not hold the program up: the window, built with the program's own printer
// and dialogs, starts and prints into a PDF file without calling the server at all.
TEST(QuillorySetupPdfTest, StartsAndPrintsToPdfWithoutAskingThePrintServer) {
  // SOCK_NONBLOCK matters at the end of the test, where accept must return at once when no
  // connection is waiting.
  const int silent = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(silent, 0) << std::strerror(errno);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port is still 0 from the empty braces, so the system picks a free one; getsockname reads
  // it back below for the server address.
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
  // The system completes connections to a listening socket by itself, so a caller would get
  // through and then wait for an answer. The connection would stay queued until accept is called
  // at the end.
  ASSERT_EQ(listen(silent, 8), 0);
  ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const QByteArray before = qgetenv("CUPS_SERVER");
  // Set before the printer and dialog objects are built, so that a call from their constructors
  // would go to this socket too. The port comes in network byte order and needs ntohs before it is
  // written as a number.
  qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(ntohs(address.sin_port)));

  support::StandInServices stand_ins;
  const QString book = stand_ins.Path(QStringLiteral("book.txt"));
  ASSERT_TRUE(WriteBook(book, {"Once upon a time"}));
  const QString pdf_path = stand_ins.Path(QStringLiteral("sheet.pdf"));
  support::MessageLog& messages = stand_ins.messages;
  qt::QtPrinter qt_printer;
  qt::ChosenPrinter printer(qt_printer);
  qt::QtCommonDialog printer_dialog(qt_printer, messages);
  // Loads the book without a file dialog to answer.
  stand_ins.dialog.answers.push_back(LocalPath(book));
  {
    // The window lives in a block of its own and is destroyed before accept is called, so a call
    // to the server made while it closes down is counted as well.
    QuillorySetup window({stand_ins.files, messages, stand_ins.dialog, printer, stand_ins.clock,
                          stand_ins.Folder()});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.findChild<QAction*>(QStringLiteral("mnuLoadTextFile"))->trigger();
    qt_printer.SetPdfOutput(pdf_path);
    window.findChild<QAction*>(QStringLiteral("mnuPrintPages"))->trigger();
  }
  // Only that it went into the file.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(pdf_path)) << messages.shown[0].text.toStdString();
  EXPECT_TRUE(pdf::ReadPdf(pdf_path));
  // A negative result means that no connection was waiting. On a blocking socket this line would
  // wait forever in just the case the test expects.
  EXPECT_LT(accept(silent, nullptr, nullptr), 0);  // nobody called
  close(silent);
  qputenv("CUPS_SERVER", before);
}

}  // namespace
}  // namespace quillory::windows
