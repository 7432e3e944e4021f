// SPDX-License-Identifier: MIT
#include "window/DialogStyle.h"

#include <QPainter>
#include <QStyleOptionComplex>

namespace nvr::window {

namespace {

constexpr int kArrowWidth = 16;
constexpr int kIndicatorSize = 12;
constexpr int kFocusPen = 2; // pixels

// The control has the focus and the keyboard has been used in its window: the focus is shown.
bool ShowsFocus(const QStyleOption& option) {
    return (option.state & QStyle::State_HasFocus) != 0 &&
           (option.state & QStyle::State_KeyboardFocusChange) != 0;
}

// A frame in the selection colour just inside `rect`, where nothing of the control hides it.
void DrawFocusFrame(QPainter& painter, const QStyleOption& option, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(option.palette.color(QPalette::Highlight), kFocusPen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(kFocusPen / 2, kFocusPen / 2, -kFocusPen / 2, -kFocusPen / 2));
    painter.restore();
}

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

int DialogStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup) {
        // A list below the control, as tall as the template drops it, not a menu over it.
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void DialogStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (option == nullptr || painter == nullptr || !ShowsFocus(*option)) {
        return;
    }
    switch (element) {
    case CE_CheckBox:
    case CE_RadioButton:
        // The base marks only a text, and many of these buttons have none: frame the whole
        // control, its box or circle included.
        DrawFocusFrame(*painter, *option, option->rect);
        break;
    case CE_PushButton:
        DrawFocusFrame(*painter, *option, option->rect.adjusted(3, 3, -3, -3));
        break;
    default:
        break;
    }
}

void DialogStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox && option != nullptr && painter != nullptr && ShowsFocus(*option)) {
        DrawFocusFrame(*painter, *option, option->rect);
    }
}

void DialogStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A text field without a border gets no focus frame from the base.
    if (element == PE_PanelLineEdit && option != nullptr && painter != nullptr &&
        ShowsFocus(*option)) {
        DrawFocusFrame(*painter, *option, option->rect);
    }
}

} // namespace nvr::window
