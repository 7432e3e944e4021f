// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "plan/Plan.h"
#include "plan/Report.h"

class QFontMetricsF;
class QPainter;
class QPalette;

// The days chart: for each recorder with figures, the days its storage holds beside its retention
// target and the target with its margin, three bars side by side. Painted by plain functions at
// any size, so that the window draws only the recorders in view and a report those of its page.
namespace nvr::planner {

// One recorder's bars.
struct DaysBar {
    std::size_t recorder = 0; // its position in the plan
    QString name;             // as the user wrote it, or "Recorder N"
    double days = 0.0;        // until the storage is full
    std::optional<double> target;
    std::optional<double> withMargin; // the target with its margin added

    bool operator==(const DaysBar&) const = default;
};

DaysBar DaysBarOf(const plan::Recorder& recorder, const plan::RecorderResult& result);
// A bar for every recorder with figures, in plan order.
std::vector<DaysBar> DaysBarsOf(const plan::Plan& plan,
                                const std::vector<std::optional<plan::RecorderResult>>& results);

// The bar's figures in words, as the table beside the chart shows them: name, days until full,
// retention target, target with margin.
QStringList DaysHeadings();
QStringList DaysRow(const DaysBar& bar);

// The most days any bar reaches, and at least one: the scale goes a tenth higher.
double HighestDays(const std::vector<DaysBar>& bars);

struct DaysChartColours {
    QColor background;
    QColor text;
    QColor grid;
    QColor held;
    QColor target;
    QColor margin;
};
// From the palette: words at a contrast of at least 4.5:1 with the window's background, bars and
// grid at 3:1.
DaysChartColours DaysChartColoursOf(const QPalette& palette);

// Where the parts of a chart painted into `area` go.
struct DaysChartLayout {
    QRectF title;
    QRectF plot; // the bars, above the scale's zero
    QRectF names;
    QRectF legend;
};
DaysChartLayout LayOutDaysChart(const QFontMetricsF& metrics, const QRectF& area, double highest);
// The narrowest a recorder's three bars are drawn; a chart shows as many as fit in its plot.
double MinimumGroupWidth(const QFontMetricsF& metrics);
std::size_t GroupsThatFit(const QFontMetricsF& metrics, const QRectF& area, double highest);

// The name written under a recorder's bars in `width`: cut short in its middle where it is too
// long, so that names alike but for their ends stay told apart, and the recorder's number where not
// a letter of it fits.
QString NameUnderBars(const QFontMetricsF& metrics, const DaysBar& bar, double width);

// Paints the chart of bars [first, first + count) of `bars` into `area`, in the painter's font,
// on a scale from 0 to a tenth above `highest` (that of all the bars, so that every part of a
// scrolled or paged chart has the same scale). A name too long for its bars is cut short in its
// middle, and where not even a letter of it fits, the recorder's number stands for it.
void PaintDaysChart(QPainter& painter, const QRectF& area, const std::vector<DaysBar>& bars,
                    std::size_t first, std::size_t count, double highest,
                    const DaysChartColours& colours);

// The bar of `bars` [first, first + count) painted at `x` in a chart of `area`; none between bars.
std::optional<std::size_t> DaysBarAt(const QFontMetricsF& metrics, const QRectF& area,
                                     double highest, std::size_t first, std::size_t count,
                                     double x);

} // namespace nvr::planner
