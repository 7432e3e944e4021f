// SPDX-License-Identifier: MIT
#include "ui/MemDC.h"

#include <QPaintDevice>

MemDC::MemDC(QPainter* target, const QRect& area, int options) {
    if (target == nullptr || !target->isActive() || target->device() == nullptr) {
        return;
    }
    m_target = target;
    m_area = area.normalized();
    const bool printer = target->device()->devType() == QInternal::Printer;
    m_offScreen = (options & OffScreen) != 0 && !printer;
    if (!m_offScreen || m_area.isEmpty()) {
        m_offScreen = false;
        return;
    }
    const qreal ratio = target->device()->devicePixelRatioF();
    m_bitmap = QImage(m_area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    m_bitmap.setDevicePixelRatio(ratio);
    m_bitmap.fill(Qt::transparent);
    m_memory.begin(&m_bitmap);
    // Drawing at the target's coordinates lands in the off-screen image.
    m_memory.setTransform(target->transform());
    m_memory.translate(-m_area.topLeft());
    m_memory.setFont(target->font());
    m_memory.setPen(target->pen());
    m_memory.setBrush(target->brush());
    m_memory.setBackground(target->background());
    if ((options & ClearBackground) != 0) {
        m_memory.fillRect(m_area, target->background());
    }
}

MemDC::~MemDC() {
    if (m_target == nullptr) {
        return;
    }
    if (m_offScreen) {
        m_memory.end();
        m_target->drawImage(m_area.topLeft(), m_bitmap);
    }
    m_target = nullptr;
    m_area = QRect();
    m_offScreen = false;
}

QPainter* MemDC::Painter() {
    if (m_target == nullptr) {
        return nullptr;
    }
    return m_offScreen ? &m_memory : m_target;
}
