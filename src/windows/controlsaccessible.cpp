// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/controlsaccessible.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace quillory::windows {
namespace {

// Marks a container that offers its shown controls only.
constexpr char kShownOnly[] = "quilloryShownControlsOnly";

// Qt asks this factory about objects of every kind. Null leaves an object to Qt's usual handling,
// so only marked containers change, and the widget test comes before the cast that depends on it.
QAccessibleInterface* MakeControlsAccessible(const QString&, QObject* object) {
  if (!object || !object->isWidgetType() || !object->property(kShownOnly).toBool()) return nullptr;
  return new ControlsAccessible(static_cast<QWidget*>(object));
}

}  // namespace

ControlsAccessible::ControlsAccessible(QWidget* container)
    : QAccessibleWidget(container, QAccessible::Client) {}

QList<QWidget*> ControlsAccessible::Shown() const {
  QList<QWidget*> shown;
  for (QObject* object : widget()->children()) {
    // Children that are not widgets, such as layouts, give null here. isHidden, unlike isVisible,
    // does not count a control as hidden merely because its window is not shown yet.
    auto* control = qobject_cast<QWidget*>(object);
    // Windows of their own are no part of the container, as Qt has it.
    if (control && !control->isWindow() && !control->isHidden()) shown << control;
  }
  return shown;
}

int ControlsAccessible::childCount() const { return static_cast<int>(Shown().size()); }

QAccessibleInterface* ControlsAccessible::child(int index) const {
  const QList<QWidget*> shown = Shown();
  // The list is made afresh on each call, so an index from before a control was hidden may be out
  // of range.
  if (index < 0 || index >= shown.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(shown[index]);
}

int ControlsAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  auto* control = qobject_cast<QWidget*>(child->object());
  return control ? static_cast<int>(Shown().indexOf(control)) : -1;
}

void KeepHiddenControlsOut(QWidget* container) {
  // The static makes the factory go in once, however many containers are marked.
  static const bool installed = [] {
    QAccessible::installFactory(&MakeControlsAccessible);
    return true;
  }();
  (void)installed;
  container->setProperty(kShownOnly, true);
}

}  // namespace quillory::windows
