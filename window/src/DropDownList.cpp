// SPDX-License-Identifier: MIT
#include "window/DropDownList.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>

#include "AccessibleText.h"
#include "window/Announcer.h"

namespace nvr::window {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
    // Every change of the shown entry, by the user or the program, is announced as a change of
    // the list's text.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        const QString shown = currentIndex() < 0 ? QString() : currentText();
        AnnounceTextChange(this, m_announced, shown);
        m_announced = shown;
        // Asking for the view would make the popup; a list never dropped down has none.
        const auto* dropped = findChild<QAbstractItemView*>();
        if (hasFocus() && (dropped == nullptr || !dropped->isVisible())) {
            if (m_stepSpoken == nullptr) {
                m_stepSpoken = new Announcer(this);
            }
            m_stepSpoken->Announce(shown);
        }
    });
}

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

void DropDownList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace nvr::window
