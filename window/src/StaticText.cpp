// SPDX-License-Identifier: MIT
#include "window/StaticText.h"

#include "AccessibleText.h"

namespace nvr::window {

void StaticText::SetShownText(const QString& text) {
    // Taken before the text is set, so that the announcement can compare the old and the new text.
    const QString before = this->text();
    setText(text);
    AnnounceTextChange(this, before, text);
}

} // namespace nvr::window
