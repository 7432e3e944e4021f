// SPDX-License-Identifier: MIT
#include "window/DialogStyle.h"

#include <QStyleOptionComplex>

namespace nvr::window {

namespace {

constexpr int kArrowWidth = 16;
constexpr int kIndicatorSize = 12;

} // namespace

DialogStyle* DialogStyle::Instance() {
    static DialogStyle* style = new DialogStyle; // lives as long as the process, like Qt's own
    return style;
}

int DialogStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return kIndicatorSize;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect DialogStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
    if (control == CC_ComboBox && option != nullptr) {
        const QRect frame = option->rect;
        const QRect arrow(frame.right() - kArrowWidth, frame.top(), kArrowWidth, frame.height());
        if (subControl == SC_ComboBoxArrow) {
            return arrow;
        }
        if (subControl == SC_ComboBoxEditField) {
            return QRect(frame.left() + 3, frame.top() + 2, arrow.left() - frame.left() - 4,
                         frame.height() - 4);
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

} // namespace nvr::window
