// SPDX-License-Identifier: MIT
#include "window/DropDownList.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>

namespace nvr::window {

void DropDownList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange && findChild<QAbstractItemView*>() == nullptr) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void DropDownList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace nvr::window
