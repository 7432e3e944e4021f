// SPDX-License-Identifier: MIT
#pragma once

#include "AccessibleText.h"

class QComboBox;

namespace nvr::window {

// A drop-down list as assistive technology sees it: a combo box named by what it chooses ("CH# 3
// frame rate"), whose value and text are the selected entry, and whose child is the list of
// entries once it has dropped down.
class AccessibleDropDownList : public AccessibleText {
public:
    explicit AccessibleDropDownList(QComboBox* box);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    QString ShownText() const override;

private:
    QComboBox* Box() const;
    QAccessibleInterface* ListOfEntries() const;
};

} // namespace nvr::window
