// SPDX-License-Identifier: MIT
#include "WheelNeedsFocus.h"

#include <QEvent>
#include <QWidget>

namespace nvr::planner {

void WheelNeedsFocus::InstallOn(QWidget* field) {
    field->setFocusPolicy(Qt::StrongFocus);
    field->installEventFilter(new WheelNeedsFocus(field));
}

bool WheelNeedsFocus::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Wheel && field != nullptr && !field->hasFocus()) {
        // Taken from the field but not accepted: Qt passes an unaccepted wheel turn on to the
        // field's parents, up to the page's scroll area.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace nvr::planner
