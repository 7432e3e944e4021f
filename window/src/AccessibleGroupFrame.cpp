// SPDX-License-Identifier: MIT
#include "AccessibleGroupFrame.h"

#include "AutoRadioButton.h"
#include "GroupFrame.h"

namespace nvr::window {

// The Grouping role tells assistive technology that the frame only gathers other controls and is
// not one to act on.
AccessibleGroupFrame::AccessibleGroupFrame(GroupFrame* frame)
    : QAccessibleWidget(frame, QAccessible::Grouping) {}

QString AccessibleGroupFrame::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        // The title names the frame only while no accessible name was set, for example from the
        // template's description.
        return name.isEmpty() ? static_cast<const GroupFrame*>(widget())->title() : name;
    }
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AccessibleGroupFrame::relations(QAccessible::Relation match) const {
    auto found = QAccessibleWidget::relations(match);
    // Labelled entries are added only when the query asks for them: each shown button of the
    // framed radio group that has an accessible interface is reported as labelled by this frame,
    // which mirrors the Label relation AccessibleRadioButton reports.
    if ((match & QAccessible::Labelled) != 0) {
        for (AutoRadioButton* radio : RadioGroupIn(static_cast<const GroupFrame*>(widget()))) {
            if (QAccessibleInterface* member = QAccessible::queryAccessibleInterface(radio)) {
                found.append({member, QAccessible::Labelled});
            }
        }
    }
    return found;
}

// Only siblings of the control count, and a frame must be shown, titled and wholly contain the
// control's geometry. A later frame replaces the pick only if the pick contains it, so nested
// frames give the innermost: frames spanning 0..200 and 10..100 around a control at 20..50 give
// the 10..100 one. Null without a parent.
GroupFrame* AccessibleGroupFrame::FrameAround(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    if (parent == nullptr) {
        return nullptr;
    }
    GroupFrame* smallest = nullptr;
    for (auto* frame : parent->findChildren<GroupFrame*>(Qt::FindDirectChildrenOnly)) {
        const bool frames = !frame->isHidden() && !frame->title().isEmpty() &&
                            frame->geometry().contains(control->geometry());
        if (frames && (smallest == nullptr || smallest->geometry().contains(frame->geometry()))) {
            smallest = frame;
        }
    }
    return smallest;
}

std::vector<AutoRadioButton*> AccessibleGroupFrame::RadioGroupIn(const GroupFrame* frame) {
    std::vector<AutoRadioButton*> group;
    const QWidget* parent = frame->parentWidget();
    if (parent == nullptr) {
        return group;
    }
    // The first shown sibling radio button whose frame is this one decides, and the loop stops
    // there. Its whole group is returned, skipping destroyed or hidden members, without checking
    // where those members lie; empty when no radio button is framed.
    for (auto* radio : parent->findChildren<AutoRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (!radio->isHidden() && FrameAround(radio) == frame) {
            for (const QPointer<AutoRadioButton>& member : radio->Group()) {
                if (member != nullptr && !member->isHidden()) {
                    group.push_back(member);
                }
            }
            break;
        }
    }
    return group;
}

} // namespace nvr::window
