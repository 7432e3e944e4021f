// SPDX-License-Identifier: MIT
#include "window/ButtonCtl.h"

#include <QAbstractButton>

namespace nvr::window {

void ButtonCtl::SetChecked(bool checked) {
    // Nothing happens when the widget is not a button.
    if (auto* button = qobject_cast<QAbstractButton*>(Widget())) {
        button->setChecked(checked);
    }
}

bool ButtonCtl::IsChecked() const {
    const auto* button = qobject_cast<const QAbstractButton*>(Widget());
    // False when the widget is not a button.
    return button != nullptr && button->isChecked();
}

} // namespace nvr::window
