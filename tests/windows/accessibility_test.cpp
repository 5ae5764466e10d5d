// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in each window: the window itself, announced as a window by its
// caption, and each control it can reach, with its role and a name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QListView>
#include <QStringList>
#include <QWidget>
#include <ostream>
#include <vector>

#include "support/standins.h"
#include "windows/quilloryhelp.h"
#include "windows/quillorysetup.h"
#include "windows/quillorytextedit.h"

namespace quillory::windows {
namespace {

using ::testing::UnorderedElementsAreArray;

struct Announced {
  QString object_name;
  QAccessible::Role role;
  QString name;

  bool operator==(const Announced&) const = default;
  friend void PrintTo(const Announced& a, std::ostream* out) {
    *out << a.object_name.toStdString() << " role 0x" << std::hex << a.role << std::dec << " \""
         << a.name.toStdString() << "\"";
  }
};

Announced Describe(QAccessibleInterface* iface) {
  return {iface->object() ? iface->object()->objectName() : QString(), iface->role(),
          iface->text(QAccessible::Name)};
}

bool IsHidden(const QAccessibleInterface* iface) {
  const auto* widget = qobject_cast<const QWidget*>(iface->object());
  return widget && widget->isHidden();
}

// The controls under `iface` as a screen reader walks to them: through the plain containers (a
// central widget, the menu bar) but not into a control's own parts, such as a list's rows or a
// text area's scroll bars. Controls the window hides are passed over, as a screen reader does.
void CollectControls(QAccessibleInterface* iface, std::vector<Announced>* controls) {
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    if (!child || IsHidden(child)) continue;
    if (child->role() == QAccessible::Client || child->role() == QAccessible::MenuBar) {
      CollectControls(child, controls);
    } else {
      controls->push_back(Describe(child));
    }
  }
}

class AccessibilityTest : public ::testing::Test, protected support::StandInServices {
 protected:
  QuillorySetup main_window{services};
};

TEST_F(AccessibilityTest, EachWindowIsAWindowNamedByItsCaption) {
  struct Case {
    QWidget* window;
    Announced expected;
  };
  const Case cases[] = {
      {&main_window, {"QuillorySetup", QAccessible::Window, "Quillory"}},
      {main_window.TextEdit(), {"QuilloryTextEdit", QAccessible::Window, "Quillory Text Edit"}},
      {main_window.HelpWindow(), {"QuilloryHelp", QAccessible::Window, "Quillory Help"}},
      {main_window.HelpWindow()->HelpEdit(),
       {"QuilloryHelpEdit", QAccessible::Window, "Help Edit"}},
  };
  for (const Case& c : cases) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.window);
    ASSERT_NE(iface, nullptr) << c.expected.object_name.toStdString();
    EXPECT_EQ(Describe(iface), c.expected);
  }

  // The name follows the caption, which the editor changes as it reads and saves.
  main_window.TextEdit()->setWindowTitle("Quillory Text Edit  /books/a.txt");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(main_window.TextEdit())->text(QAccessible::Name),
            "Quillory Text Edit  /books/a.txt");
}

TEST_F(AccessibilityTest, EveryControlHasARoleAndAName) {
  using enum QAccessible::Role;
  struct Case {
    QWidget* window;
    std::vector<Announced> controls;
  };
  const Case cases[] = {
      {&main_window,
       {
           {"txtBookTextFile", EditableText, "Currently loaded text file"},
           {"LstText", List, "Unformatted text"},
           {"lstPages(0)", List, "Left hand page"},
           {"lstPages(1)", List, "Right hand page"},
           {"Label1", StaticText, "Current Page"},
           {"txtThisPage", EditableText, "Current Page"},
           {"chkWrap", CheckBox, "Wrap long lines"},
           {"mnuLoadTextFile", MenuItem, "Load Text File"},
           {"mnuPrinterSetup", MenuItem, "Printer Setup"},
           {"mnuBookletLayout", MenuItem, "Booklet Layout…"},
           {"mnuPrintPages", MenuItem, "Print This Page"},
           {"mnuPrintBooklet", MenuItem, "Print Booklet"},
           {"mnuPrintSections", MenuItem, "Print in Sections"},
           {"mnuEditPages", MenuItem, "Edit Pages"},
           {"mnuHelp", MenuItem, "Help"},
       }},
      {main_window.TextEdit(),
       {{"TextDisplay", EditableText, "Book text"}, {"cmdSave", PushButton, "Save"}}},
      {main_window.HelpWindow(),
       {{"lstHelp", List, "Help text"},
        {"cmdEditHelp", PushButton, "Edit Help"},
        {"cmdAbout", PushButton, "About Quillory"}}},
      {main_window.HelpWindow()->HelpEdit(),
       {{"TextDisplay", EditableText, "Help text"}, {"cmdSave", PushButton, "Save"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window->objectName().toStdString());
    std::vector<Announced> found;
    CollectControls(QAccessible::queryAccessibleInterface(c.window), &found);
    EXPECT_THAT(found, UnorderedElementsAreArray(c.controls));
  }
}

// Every object a screen reader can reach from `iface`, hidden or not, down to the lists (whose
// items are their rows).
void CollectAll(QAccessibleInterface* iface, QStringList* names) {
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    if (!child) continue;
    if (child->object()) *names << child->object()->objectName();
    if (child->role() != QAccessible::List) CollectAll(child, names);
  }
}

// The hidden controls hold state only: a screen reader never finds them. The row count that one
// of them holds is told by the rows' list.
TEST_F(AccessibilityTest, HiddenControlsAreOutOfReachAndTheRowsTellTheirCount) {
  QStringList names;
  CollectAll(QAccessible::queryAccessibleInterface(&main_window), &names);
  EXPECT_TRUE(names.contains("txtThisPage")) << names.join(' ').toStdString();
  EXPECT_TRUE(names.contains("LstText"));
  EXPECT_FALSE(names.contains("txtLines")) << names.join(' ').toStdString();
  EXPECT_FALSE(names.contains("LblFonts"));

  QAccessibleInterface* rows =
      QAccessible::queryAccessibleInterface(main_window.findChild<QWidget*>("LstText"));
  EXPECT_EQ(rows->text(QAccessible::Description), "Displays unformatted text");
  const QString book = Path("book.txt");
  ASSERT_TRUE(support::WriteBook(book, {"Once upon a time"}));
  ASSERT_TRUE(main_window.LoadFile(support::LocalPath(book)));
  EXPECT_EQ(rows->text(QAccessible::Description), "143 rows");
  // Each index a screen reader has of the area's children leads back to its child.
  QAccessibleInterface* area = QAccessible::queryAccessibleInterface(main_window.centralWidget());
  for (int i = 0; i < area->childCount(); ++i) {
    EXPECT_EQ(area->indexOfChild(area->child(i)), i);
  }
}

// The help is offered to a screen reader as a text to read on, beside its lines as the list's
// items.
TEST_F(AccessibilityTest, TheHelpIsOfferedAsText) {
  ASSERT_TRUE(support::WriteBytes(Path("QuilloryHelp.txt"), "First line\r\n\r\nThird line\r\n"));
  QuilloryHelp* help = main_window.HelpWindow();
  help->Activate();
  QAccessibleInterface* list =
      QAccessible::queryAccessibleInterface(help->findChild<QWidget*>("lstHelp"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name), "Help text");
  QAccessibleTextInterface* text = list->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 22);
  EXPECT_EQ(text->text(0, text->characterCount()), "First line\n\nThird line");
  int start = 0;
  int end = 0;
  EXPECT_EQ(text->textAtOffset(14, QAccessible::LineBoundary, &start, &end), "Third line");
  // Moving the cursor moves the current line, and the other way round.
  text->setCursorPosition(13);
  EXPECT_EQ(help->findChild<QListView*>("lstHelp")->currentIndex().row(), 2);
  EXPECT_EQ(text->cursorPosition(), 12);

  ASSERT_EQ(list->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->child(i)->role(), QAccessible::ListItem);
    EXPECT_EQ(list->indexOfChild(list->child(i)), i);
    EXPECT_EQ(list->child(i)->parent(), list);
  }
  EXPECT_EQ(list->child(2)->text(QAccessible::Name), "Third line");
  // A help text read again, shorter, leaves no item of a line that is gone.
  ASSERT_TRUE(support::WriteBytes(Path("QuilloryHelp.txt"), "Only line\r\n"));
  help->Activate();
  EXPECT_EQ(list->childCount(), 1);
  EXPECT_EQ(text->text(0, -1), "Only line");
}

}  // namespace
}  // namespace quillory::windows
