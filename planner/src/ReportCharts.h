// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

// The report's pictures, painted as lines and shapes at the size they are printed: nothing is
// drawn into a picture first, so a page holds vectors only.
namespace nvr::planner {

// The colour of slice `index` of a pie: hues set apart by the golden angle, so that neighbours
// differ however many slices there are; saturated enough to read as colour on paper.
QColor SliceColour(std::size_t index);

// A pie of `values` (their shares of their sum), the largest circle in `rect` at its left; slice
// `i` in SliceColour(i), the first from twelve o'clock clockwise. Nothing for a sum of zero.
void PaintPie(QPainter& painter, const QRectF& rect, const std::vector<double>& values);

// One bar of a bar chart: a recorder's days until full against its retention target with margin,
// or a link's load against what it may carry; the words beside the bar.
struct ReportBar {
    QString name;
    double value = 0.0;
    std::optional<double> mark;
    QString figures;
    double height = 0.0; // of its row, in points: as tall as its name and figures need
};

// The shares of a bar chart's width its names and its figures take.
inline constexpr double kBarNameShare = 0.34;
inline constexpr double kBarFiguresShare = 0.2;

// Horizontal bars, one row each from the top of `rect`: the name in full at the left (its lines
// broken at words), the bar scaled to `highest`, a red line at the mark, the figures at the
// right. `point` is the size of a point on the painter's device.
void PaintBars(QPainter& painter, const QRectF& rect, const std::vector<ReportBar>& bars,
               double highest, double point, const QFont& font);

} // namespace nvr::planner
