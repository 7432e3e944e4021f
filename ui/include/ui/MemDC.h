// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

// A drawing surface for one paint: drawing goes to an off-screen image that the destructor copies
// to the target in one block, so the target never shows a half-drawn picture. Over no target, or
// a target that is not painting, it is inert and its destructor draws nothing.
class MemDC {
public:
    static constexpr int OffScreen = 1;       // draw off-screen (not on printers)
    static constexpr int ClearBackground = 2; // start from the target's background colour

    MemDC(QPainter* target, const QRect& area, int options = OffScreen | ClearBackground);
    ~MemDC();

    MemDC(const MemDC&) = delete;
    MemDC& operator=(const MemDC&) = delete;

    // Where to draw, in the target's coordinates; null when inert.
    QPainter* Painter();
    bool IsOffScreen() const { return m_offScreen; }

private:
    QImage m_bitmap;              // the off-screen surface
    QPainter m_memory;            // draws into m_bitmap
    QPainter* m_target = nullptr; // not owned
    QRect m_area;
    bool m_offScreen = false;
};
