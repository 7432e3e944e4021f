// SPDX-License-Identifier: MIT
#include "planner/Contrast.h"

#include <algorithm>
#include <cmath>

#include <QPalette>

namespace nvr::planner {

namespace {

// One sRGB channel as linear light.
double Linear(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double ratio) {
    if (ContrastRatio(wanted, background) >= ratio) {
        return wanted;
    }
    // Towards whichever of black and white stands out more from the background.
    const bool darker =
        ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background);
    const QColor hsl = wanted.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    constexpr int kSteps = 255;
    const int from = static_cast<int>(std::lround(hsl.lightnessF() * kSteps));
    for (int step = from; step >= 0 && step <= kSteps; step += darker ? -1 : 1) {
        const QColor tried =
            QColor::fromHslF(hue, saturation, static_cast<float>(step) / kSteps).toRgb();
        if (ContrastRatio(tried, background) >= ratio) {
            return tried;
        }
    }
    return darker ? QColor(Qt::black) : QColor(Qt::white);
}

QColor FaultColour(const QPalette& palette) {
    // A deep red on a light window; lightened to a pink on a dark one.
    return ReadableOn(QColor(0xb0, 0x00, 0x20), palette.color(QPalette::Window), kTextContrast);
}

} // namespace nvr::planner
