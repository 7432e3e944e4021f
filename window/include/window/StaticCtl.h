// SPDX-License-Identifier: MIT
#pragma once

#include "window/WindowCtl.h"

namespace nvr::window {

// A static text control.
class StaticCtl : public WindowCtl {
    Q_OBJECT
};

} // namespace nvr::window
