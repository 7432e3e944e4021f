// SPDX-License-Identifier: MIT
#include "HoldInput.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace nvr::planner {

// Installed on the application object, the filter sees events for every object before they are
// delivered; the destructor removes it, so input flows again as soon as this object dies.
HoldInput::HoldInput(QWidget& window) : m_window(window) {
    QApplication::instance()->installEventFilter(this);
}

HoldInput::~HoldInput() {
    QApplication::instance()->removeEventFilter(this);
}

bool HoldInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    default:
        // Paint, resize and other non-input events pass, so the held window keeps repainting.
        return false;
    }
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // Only input for widgets whose top-level window is the held one is swallowed by returning
    // true.
    return widget != nullptr && widget->window() == &m_window;
}

} // namespace nvr::planner
