// SPDX-License-Identifier: MIT
#include "AccessibleStaticText.h"

#include <QLabel>

namespace nvr::window {

AccessibleStaticText::AccessibleStaticText(QLabel* label)
    : AccessibleText(label, QAccessible::StaticText) {}

// Read anew on each call, so the value, the name fallback and the text interface of AccessibleText
// follow every setText on the label.
QString AccessibleStaticText::ShownText() const {
    return static_cast<const QLabel*>(widget())->text();
}

} // namespace nvr::window
