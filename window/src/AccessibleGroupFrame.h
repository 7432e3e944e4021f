// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <QAccessibleWidget>

namespace nvr::window {

class AutoRadioButton;
class GroupFrame;

// A group frame as assistive technology sees it: a grouping named by its title, which labels the
// radio group it frames and names every button of that group.
class AccessibleGroupFrame : public QAccessibleWidget {
public:
    explicit AccessibleGroupFrame(GroupFrame* frame);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    // The shown, titled frame around `control` (the smallest, where frames nest), or null.
    static GroupFrame* FrameAround(const QWidget* control);
    // The radio group framed by `frame`: the group of the first shown radio button inside it.
    static std::vector<AutoRadioButton*> RadioGroupIn(const GroupFrame* frame);
};

} // namespace nvr::window
