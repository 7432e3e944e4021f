// SPDX-License-Identifier: MIT
#include "ReportCharts.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <QPen>

namespace nvr::planner {

// The hue starts at 0.58 of a turn, and each index adds the golden fraction, wrapped into [0, 1)
// by fmod. Index 0 gives 0.58, and index 1 gives 1.198, which wraps to 0.198. Saturation 0.75 and
// value 0.85 are the same for every slice.
QColor SliceColour(std::size_t index) {
    // The golden ratio's fraction of a turn between hues: 137.5 degrees.
    constexpr double kGolden = 0.6180339887498949;
    const double hue = std::fmod(0.58 + static_cast<double>(index) * kGolden, 1.0);
    return QColor::fromHsvF(static_cast<float>(hue), 0.75F, 0.85F);
}

void PaintPie(QPainter& painter, const QRectF& rect, const std::vector<double>& values) {
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    // Written as a negated comparison so that a sum that is zero, negative or NaN all paint
    // nothing.
    if (!(sum > 0.0)) {
        return;
    }
    // The circle sits at the rect's top-left corner, and its side is the shorter of the rect's
    // width and height.
    const double side = std::min(rect.width(), rect.height());
    const QRectF circle(rect.left(), rect.top(), side, side);
    // QPainter's angles: sixteenths of a degree, counter-clockwise from three o'clock.
    constexpr double kTurn = 360.0 * 16.0;
    // Twelve o'clock. Each slice runs from start - span up to start with a positive span, so the
    // slices follow one another clockwise. For values {1, 3}, the first spans 1440 from 0 to 1440
    // (twelve to three o'clock); start then becomes 0 and the second runs from -4320 to 0.
    double start = 90.0 * 16.0;
    // A thin white outline, scaled to the circle's size, parts the slices.
    painter.setPen(QPen(Qt::white, side / 400.0));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double span = values[i] / sum * kTurn;
        painter.setBrush(SliceColour(i));
        // A lone value is drawn as a whole ellipse rather than a full-turn pie, so that no radius
        // line is stroked from the centre.
        if (values.size() == 1) {
            painter.drawEllipse(circle);
        } else {
            // Only the values passed to drawPie are rounded; start stays a double, so rounding
            // does not build up across slices.
            painter.drawPie(circle, static_cast<int>(std::lround(start - span)),
                            static_cast<int>(std::lround(span)));
        }
        start -= span;
    }
}

void PaintBars(QPainter& painter, const QRectF& rect, const std::vector<ReportBar>& bars,
               double highest, double point, const QFont& font) {
    // With a width of 500 units and a point of 1, the names take 170, the figures 100, and the bar
    // 500 - 170 - 100 - 8 = 222.
    const double nameWidth = rect.width() * kBarNameShare;
    const double figuresWidth = rect.width() * kBarFiguresShare;
    const double gap = 4.0 * point;
    const double barLeft = rect.left() + nameWidth + gap;
    const double barWidth = rect.width() - nameWidth - figuresWidth - 2 * gap;
    // A highest that is zero, negative, NaN or infinite gives a scale of 0, so every finite value
    // draws no bar.
    const double scale = highest > 0.0 && std::isfinite(highest) ? barWidth / highest : 0.0;
    const auto across = [&](double days) {
        // A non-finite value fills the whole bar width. Finite values are clamped, so negative
        // ones draw nothing and values above highest stop at the bar's end.
        return std::isfinite(days) ? std::clamp(days * scale, 0.0, barWidth) : barWidth;
    };
    painter.setFont(font);
    double y = rect.top();
    for (const ReportBar& bar : bars) {
        const double height = bar.height * point;
        painter.setPen(Qt::black);
        painter.drawText(QRectF(rect.left(), y, nameWidth, height),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, bar.name);
        // 70% of the row, with the row capped at 10 points: a 24-point row gets a 7-point bar, and
        // an 8-point row gets 5.6.
        const double thickness = std::min(height, 10.0 * point) * 0.7;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(31, 102, 199));
        painter.drawRect(QRectF(barLeft, y + 1.0 * point, across(bar.value), thickness));
        if (bar.mark) {
            // The mark uses the same scaling as the bar. Its line runs from the row's top to 2
            // points below the bar, 1.2 points wide.
            const double x = barLeft + across(*bar.mark);
            painter.setPen(QPen(QColor(200, 30, 30), 1.2 * point));
            painter.drawLine(QPointF(x, y), QPointF(x, y + thickness + 2.0 * point));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(rect.right() - figuresWidth, y, figuresWidth, height),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, bar.figures);
        // Each row starts where the one above ended, so the rows' heights alone decide how far
        // down the chart reaches.
        y += height;
    }
}

} // namespace nvr::planner
