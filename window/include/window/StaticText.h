// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace nvr::window {

// A dialog's static text control: plain text that the program may set. A change of text is
// announced to assistive technology, which reads the text as the control's value and the
// control's accessible name as what it is.
class StaticText : public QLabel {
public:
    using QLabel::QLabel;

    void SetShownText(const QString& text);
};

} // namespace nvr::window
