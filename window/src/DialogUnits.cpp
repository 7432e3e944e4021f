// SPDX-License-Identifier: MIT
#include "window/DialogUnits.h"

#include <cmath>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace nvr::window {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int ScaleRounded(int a, int b, int c) {
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

} // namespace

DialogUnits DialogUnits::FromFont(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average over 52 letters, rounded to the nearest pixel.
    return DialogUnits((letters / 26 + 1) / 2, metrics.height());
}

int DialogUnits::ToPixelsX(int units) const {
    return ScaleRounded(units, m_baseX, 4);
}

int DialogUnits::ToPixelsY(int units) const {
    return ScaleRounded(units, m_baseY, 8);
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}

QFont DialogFont(const std::string& face, int points) {
    const QStringList families = QFontDatabase::families();
    QString family = QString::fromStdString(face);
    if (!families.contains(family, Qt::CaseInsensitive)) {
        family = QStringLiteral("Liberation Sans");
    }
    QFont font;
    if (families.contains(family, Qt::CaseInsensitive)) {
        font.setFamily(family);
    } else {
        font.setStyleHint(QFont::SansSerif);
        font.setFamily(QStringLiteral("Sans Serif"));
    }
    // A whole number of pixels, as the Windows font mapper gives for a point size.
    double dpi = 96.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dpi = screen->logicalDotsPerInchY();
    }
    font.setPixelSize(static_cast<int>(std::lround(points * dpi / 72.0)));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

} // namespace nvr::window
