// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace nvr::window {

class AutoRadioButton;

// An automatic radio button as assistive technology sees it: a radio button, checked or not,
// labelled by the group frame around it, which in turn names the other buttons of the group.
// Qt reports a checkable button that is not auto-exclusive as a check box.
class AccessibleRadioButton : public QAccessibleWidget {
public:
    explicit AccessibleRadioButton(AutoRadioButton* radio);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

} // namespace nvr::window
