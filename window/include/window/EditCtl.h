// SPDX-License-Identifier: MIT
#pragma once

#include "window/WindowCtl.h"

namespace nvr::window {

// A text field; it can also hold a static text control whose text the program sets.
class EditCtl : public WindowCtl {
    Q_OBJECT
};

} // namespace nvr::window
