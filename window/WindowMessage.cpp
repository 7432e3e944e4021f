// SPDX-License-Identifier: MIT
#include "window/WindowMessage.h"

#include <QKeyEvent>

namespace nvr::window {

std::uintptr_t VirtualKeyFromEvent(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VirtualKey::Return;
    case Qt::Key_Escape:
        return VirtualKey::Escape;
    case Qt::Key_Space:
        return VirtualKey::Space;
    default:
        return 0;
    }
}

} // namespace nvr::window
