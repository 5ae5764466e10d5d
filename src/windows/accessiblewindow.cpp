// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/accessiblewindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSet>
#include <QString>
#include <QWidget>

namespace quillory::windows {
namespace {

// The classes whose windows are announced as windows, by their meta-object names.
QSet<QString>& WindowClasses() {
  static QSet<QString> classes;
  return classes;
}

// Qt asks the factories with each class name of an object, most derived first, so a class of ours
// is answered here before Qt's own factory answers for QWidget.
QAccessibleInterface* WindowFactory(const QString& class_name, QObject* object) {
  if (!object || !object->isWidgetType() || !WindowClasses().contains(class_name)) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (!widget->isWindow()) return nullptr;
  // QAccessibleWidget names a window by its caption, read afresh each time it is asked.
  return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void AnnounceAsWindow(QWidget* window) {
  static const bool installed = [] {
    QAccessible::installFactory(&WindowFactory);
    return true;
  }();
  (void)installed;
  WindowClasses().insert(QString::fromLatin1(window->metaObject()->className()));
}

}  // namespace quillory::windows
