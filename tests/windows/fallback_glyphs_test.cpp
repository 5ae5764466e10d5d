// SPDX-License-Identifier: GPL-3.0-or-later
// The lists and the editors show characters their fonts lack in an installed font that has them,
// not as missing-glyph boxes.
#include <gtest/gtest.h>

#include <QWidget>

#include "support/glyphcoverage.h"
#include "support/standins.h"
#include "windows/quilloryhelp.h"
#include "windows/quillorysetup.h"
#include "windows/quillorytextedit.h"

namespace quillory::windows {
namespace {

// Finds six list and text controls by object name, takes the font each one uses and has
// glyphs::Cover count the characters of every script sample that get no glyph with it. The main
// window is the only window built here, since it hands out the text editor and the help window.
class FallbackGlyphsTest : public ::testing::Test, protected support::StandInServices {
 protected:
  QuillorySetup main_window{services};
};

TEST_F(FallbackGlyphsTest, ListsAndEditorsHaveAGlyphForEveryCharacter) {
  struct Control {
    QWidget* window;
    const char* name;
  };
  // TextDisplay names a control in two windows, so each search starts from the window that holds
  // the wanted one.
  const Control controls[] = {
      {&main_window, "LstText"},
      {&main_window, "lstPages(0)"},
      {&main_window, "lstPages(1)"},
      {main_window.TextEdit(), "TextDisplay"},
      {main_window.HelpWindow(), "lstHelp"},
      {main_window.HelpWindow()->HelpEdit(), "TextDisplay"},
  };
  for (const Control& control : controls) {
    const auto* widget = control.window->findChild<QWidget*>(QString::fromLatin1(control.name));
    // Ends the test on a missing control, because its font is read through the pointer next.
    ASSERT_NE(widget, nullptr) << control.name;
    for (const glyphs::Sample& sample : glyphs::kSamples) {
      SCOPED_TRACE(std::string(control.name) + ", " + sample.script);
      const glyphs::Coverage coverage =
          glyphs::Cover(QString::fromUtf8(sample.text), widget->font());
      EXPECT_EQ(coverage.missing, 0) << coverage.families.join(", ").toStdString();
    }
  }
}

}  // namespace
}  // namespace quillory::windows
