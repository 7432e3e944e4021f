// SPDX-License-Identifier: MIT
#pragma once

#include "window/WindowCtl.h"

namespace nvr::window {

// A push button, check box or radio button. Setting the check mark raises no notification.
class ButtonCtl : public WindowCtl {
    Q_OBJECT

public:
    void SetChecked(bool checked);
    bool IsChecked() const;
};

} // namespace nvr::window
