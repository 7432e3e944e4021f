// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace nvr::window {

// The application's style with the proportions and habits of classic dialog controls, whose sizes
// templates are laid out for: a narrow drop-down arrow, so a list's text is not clipped; check
// boxes and radio buttons that fit an 8 x 8 dialog-unit control; drop-down lists that open as a
// list below the control rather than as a menu over it; and, once the keyboard is in use, a focus
// mark that can be seen on every kind of control, also on those without a text of their own.
class DialogStyle : public QProxyStyle {
public:
    // The one instance that every dialog control uses.
    static DialogStyle* Instance();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace nvr::window
