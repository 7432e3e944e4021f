// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

namespace nvr::planner {

// Installed on a list or number field of a page that scrolls: the mouse wheel turns the field only
// while it has the focus (a click or Tab gives it); over a field without the focus it scrolls the
// page, as it does everywhere else on the page, instead of changing the plan in passing.
class WheelNeedsFocus : public QObject {
    Q_OBJECT

public:
    // Installs the filter on `field`, which owns it, and stops the wheel from giving the focus.
    static void InstallOn(QWidget* field);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelNeedsFocus(QObject* parent) : QObject(parent) {}
};

} // namespace nvr::planner
