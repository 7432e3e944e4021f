// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace nvr::window {

// The application's style with the proportions of classic dialog controls, whose sizes templates
// are laid out for: a narrow drop-down arrow, so a list's text is not clipped, and check boxes
// and radio buttons that fit an 8 x 8 dialog-unit control.
class DialogStyle : public QProxyStyle {
public:
    // The one instance that every dialog control uses.
    static DialogStyle* Instance();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
};

} // namespace nvr::window
