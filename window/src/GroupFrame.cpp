// SPDX-License-Identifier: MIT
#include "GroupFrame.h"

#include <QPainter>

namespace nvr::window {

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(parent) {
    // Given here, not to the base: a title set while the base is being built already asks for
    // the frame's accessible interface, and would get Qt's rather than the layer's for good.
    setTitle(title);
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int top = metrics.height() / 2;
    const QRect frame = rect().adjusted(0, top, -1, -1);
    const QColor dark = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);

    painter.setPen(dark);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(light);
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    const QString text = title();
    if (text.isEmpty()) {
        return;
    }
    const int left = metrics.averageCharWidth() + 2;
    const QRect textRect(left, 0, metrics.horizontalAdvance(text) + 4, metrics.height());
    painter.fillRect(textRect, palette().color(QPalette::Window));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignCenter, text);
}

} // namespace nvr::window
