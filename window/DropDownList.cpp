// SPDX-License-Identifier: MIT
#include "window/DropDownList.h"

#include <QAbstractItemView>
#include <QEvent>

namespace nvr::window {

void DropDownList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange && findChild<QAbstractItemView*>() == nullptr) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

} // namespace nvr::window
