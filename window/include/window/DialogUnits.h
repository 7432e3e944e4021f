// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <QFont>
#include <QRect>

namespace nvr::window {

// Turns dialog units into pixels the way the Windows dialog manager does: from the average width
// of the 52 Latin letters and the height of the dialog's font.
class DialogUnits {
public:
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    static DialogUnits FromFont(const QFont& font);

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

    int ToPixelsX(int units) const; // units * BaseX / 4, rounded
    int ToPixelsY(int units) const; // units * BaseY / 8, rounded
    QRect ToPixels(int x, int y, int width, int height) const;

private:
    int m_baseX;
    int m_baseY;
};

// The font a template asks for, or a metric-compatible sans serif when that face is not
// installed (Liberation Sans), or the system's sans serif when neither is.
QFont DialogFont(const std::string& face, int points);

} // namespace nvr::window
