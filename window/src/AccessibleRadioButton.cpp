// SPDX-License-Identifier: MIT
#include "AccessibleRadioButton.h"

#include "AccessibleGroupFrame.h"
#include "AutoRadioButton.h"
#include "GroupFrame.h"

namespace nvr::window {

AccessibleRadioButton::AccessibleRadioButton(AutoRadioButton* radio)
    : QAccessibleWidget(radio, QAccessible::RadioButton) {}

QString AccessibleRadioButton::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        // The button's text names it only while no accessible name was set.
        return name.isEmpty() ? static_cast<const AutoRadioButton*>(widget())->text() : name;
    }
    return QAccessibleWidget::text(t);
}

// Checkable is always set and checked is read from the button on each call, so the reported state
// follows clicks handled by nextCheckState.
QAccessible::State AccessibleRadioButton::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = static_cast<const AutoRadioButton*>(widget())->isChecked();
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AccessibleRadioButton::relations(QAccessible::Relation match) const {
    auto found = QAccessibleWidget::relations(match);
    // Only when Label is queried: the innermost shown, titled frame around the button
    // (FrameAround) becomes its label, and with no such frame nothing is added.
    if ((match & QAccessible::Label) != 0) {
        if (GroupFrame* frame = AccessibleGroupFrame::FrameAround(widget())) {
            if (QAccessibleInterface* label = QAccessible::queryAccessibleInterface(frame)) {
                found.append({label, QAccessible::Label});
            }
        }
    }
    return found;
}

QStringList AccessibleRadioButton::actionNames() const {
    return QAccessibleWidget::actionNames() << pressAction();
}

// Pressing clicks the button, which goes through nextCheckState and so clears the other buttons of
// its group; any other action name goes to the base.
void AccessibleRadioButton::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        static_cast<AutoRadioButton*>(widget())->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace nvr::window
