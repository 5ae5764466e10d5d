// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window as a test drives it: built with the services it is given, its controls found by
// the names they carry, its commands run and its books loaded through the scripted file dialog, as
// a user would with the mouse and keys.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "support/activewindow.h"
#include "support/standins.h"
#include "windows/quillorysetup.h"
#include "windows/rowlistview.h"

namespace quillory::support {

// The rows a list of a window shows, whichever kind of list it is: the document rows stand in a
// list of their own making, the pages and the help in Qt's list views.
inline QStringList ShownRows(const QWidget* parent, const char* name) {
  const QString object_name = QString::fromLatin1(name);
  QStringList rows;
  if (const auto* list = parent->findChild<windows::RowListView*>(object_name)) {
    for (std::int64_t r = 0; r < list->RowCount(); ++r) rows << list->RowText(r);
  } else if (const auto* view = parent->findChild<QListView*>(object_name)) {
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r) rows << model->index(r, 0).data().toString();
  } else {
    ADD_FAILURE() << "no list " << name;
  }
  return rows;
}

// A fixture base that holds the main window. Derive from the services first, so that they are
// built before the window and outlive it.
class MainWindowDriver {
 protected:
  MainWindowDriver(const windows::Services& services, ScriptedDialog& dialog)
      : window(services), dialog_(dialog) {}

  template <class T>
  static T* Child(const QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  template <class T>
  T* Child(const char* name) const {
    return Child<T>(&window, name);
  }
  QLineEdit* Field(const char* name) const { return Child<QLineEdit>(name); }
  QString Text(const char* field) const { return Field(field)->text(); }
  QString PageText() const { return Text("txtThisPage"); }
  QAction* Command(const char* name) const { return Child<QAction>(name); }
  void Trigger(const char* command) const { Command(command)->trigger(); }
  QStringList Rows(const char* list) const { return ShownRows(&window, list); }
  int CurrentRow(const char* list) const { return Child<QListView>(list)->currentIndex().row(); }

  // Load Text File, with the file dialog answering `path`, or cancelled for nothing.
  void Load(std::optional<std::string> path) {
    dialog_.answers.push_back(std::move(path));
    Trigger("mnuLoadTextFile");
  }
  void Load(const char* path) { Load(std::optional<std::string>(path)); }
  void Load(const QString& path) { Load(LocalPath(path)); }

  void ClickPageField() { QTest::mouseClick(Field("txtThisPage"), Qt::LeftButton); }
  // Types `page` into the page field as a user would.
  void TypePage(const QString& page) {
    QLineEdit* field = Field("txtThisPage");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, page);
    QTest::keyClick(field, Qt::Key_Delete);  // whatever the selection left behind
    ASSERT_EQ(field->text(), page);
  }
  // Sets the page field without typing and shows its spread.
  void ShowPage(const QString& page) {
    Field("txtThisPage")->setText(page);
    window.PagesShow();
  }

  windows::QuillorySetup window;

 private:
  ScriptedDialog& dialog_;
};

}  // namespace quillory::support
