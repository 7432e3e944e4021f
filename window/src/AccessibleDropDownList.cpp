// SPDX-License-Identifier: MIT
#include "AccessibleDropDownList.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace nvr::window {

AccessibleDropDownList::AccessibleDropDownList(QComboBox* box)
    : AccessibleText(box, QAccessible::ComboBox) {}

// The cast holds because the constructor only accepts a QComboBox.
QComboBox* AccessibleDropDownList::Box() const {
    return static_cast<QComboBox*>(widget());
}

QAccessibleInterface* AccessibleDropDownList::ListOfEntries() const {
    // Only a list that has dropped down has one; asking must not make it.
    auto* view = Box()->findChild<QAbstractItemView*>();
    return view != nullptr ? QAccessible::queryAccessibleInterface(view) : nullptr;
}

// The list has one child, its list of entries, only once that list exists, so child and
// indexOfChild agree with this count.
int AccessibleDropDownList::childCount() const {
    return ListOfEntries() != nullptr ? 1 : 0;
}

QAccessibleInterface* AccessibleDropDownList::child(int index) const {
    return index == 0 ? ListOfEntries() : nullptr;
}

int AccessibleDropDownList::indexOfChild(const QAccessibleInterface* child) const {
    const QAccessibleInterface* entries = ListOfEntries();
    // The null check keeps a null child from matching while no list of entries exists; anything
    // else gives -1.
    return entries != nullptr && entries == child ? 0 : -1;
}

QStringList AccessibleDropDownList::actionNames() const {
    return QAccessibleWidget::actionNames() << showMenuAction();
}

// The show-menu action drops the list down; every other action goes to the base.
void AccessibleDropDownList::doAction(const QString& actionName) {
    if (actionName == showMenuAction()) {
        Box()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

// With no entry selected, the value is empty rather than whatever text the box holds.
QString AccessibleDropDownList::ShownText() const {
    return Box()->currentIndex() < 0 ? QString() : Box()->currentText();
}

} // namespace nvr::window
