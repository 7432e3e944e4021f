// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

class QPalette;

// Colours that readers can tell from their background, by the contrast ratio of WCAG 2.
namespace nvr::planner {

// The contrast ratio of two colours as WCAG 2 defines it: (L1 + 0.05) / (L2 + 0.05), L1 the
// lighter colour's relative luminance and L2 the darker's; 1 for the same lightness, 21 for black
// on white. The colours are read as sRGB and without their transparency.
double ContrastRatio(const QColor& first, const QColor& second);

// `wanted` where its contrast with `background` is at least `ratio`; otherwise the same hue made
// darker on a light background, lighter on a dark one, just until it is. Black or white where
// even they fall short.
QColor ReadableOn(const QColor& wanted, const QColor& background, double ratio);

// The contrast WCAG 2 asks of text (level AA), and of the parts of controls that show their state.
constexpr double kTextContrast = 4.5;
constexpr double kControlContrast = 3.0;

// Faults are written in red: a red readable on the palette's window background.
QColor FaultColour(const QPalette& palette);

} // namespace nvr::planner
