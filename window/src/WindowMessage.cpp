// SPDX-License-Identifier: MIT
#include "window/WindowMessage.h"

#include <QKeyEvent>

namespace nvr::window {

// Translates the Qt keys that dialog key handling looks at into VirtualKey codes; Return and the
// keypad's Enter both become Return.
std::uintptr_t VirtualKeyFromEvent(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VirtualKey::Return;
    case Qt::Key_Escape:
        return VirtualKey::Escape;
    case Qt::Key_Space:
        return VirtualKey::Space;
    case Qt::Key_Left:
        return VirtualKey::Left;
    case Qt::Key_Up:
        return VirtualKey::Up;
    case Qt::Key_Right:
        return VirtualKey::Right;
    case Qt::Key_Down:
        return VirtualKey::Down;
    // Every key without a mapping, letters included, comes back as 0.
    default:
        return 0;
    }
}

} // namespace nvr::window
