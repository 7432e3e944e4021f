// SPDX-License-Identifier: MIT
#include "ui/LogoBox.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "ui/MemDC.h"
#include "window/GraphicsService.h"

using namespace nvr::window;

bool LogoBox::OnPaint(QPaintEvent&) {
    QWidget* control = Widget();
    QPainter paint(control);
    const QRect client = control->rect();
    if (m_image.isNull()) {
        return true; // painted: nothing to show
    }
    MemDC memory(&paint, client, MemDC::OffScreen | MemDC::ClearBackground);
    // Like any drawing through the graphics service, nothing is drawn while it is not running.
    if (GraphicsService::IsRunning()) {
        if (QPainter* graphics = memory.Painter()) {
            graphics->setRenderHint(QPainter::Antialiasing);
            graphics->drawImage(QRect(0, 0, client.width(), client.height()), m_image);
        }
    }
    return true;
}
