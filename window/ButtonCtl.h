#pragma once

#include "window/WindowCtl.h"

// A push button, check box or radio button. Setting the check mark raises no notification.
class ButtonCtl : public WindowCtl {
    Q_OBJECT

public:
    void SetChecked(bool checked);
    bool IsChecked() const;
};
