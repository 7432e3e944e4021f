// SPDX-License-Identifier: MIT
#include "window/DropDownList.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QIcon>

namespace nvr::window {

void DropDownList::showPopup() {
    QWidget* popup = view()->window();
    if (!popup->windowIcon().isNull()) {
        popup->setWindowIcon(QIcon());
    }
    QComboBox::showPopup();
}

void DropDownList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange && findChild<QAbstractItemView*>() == nullptr) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

} // namespace nvr::window
