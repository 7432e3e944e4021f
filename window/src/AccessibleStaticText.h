// SPDX-License-Identifier: MIT
#pragma once

#include "AccessibleText.h"

class QLabel;

namespace nvr::window {

// A static text as assistive technology sees it: a label whose text is readable and whose
// accessible name, where the template gives one, says what the text is ("CH# 1 Data/Hour
// (Mbyte)" for a result field).
class AccessibleStaticText : public AccessibleText {
public:
    explicit AccessibleStaticText(QLabel* label);

protected:
    QString ShownText() const override;
};

} // namespace nvr::window
