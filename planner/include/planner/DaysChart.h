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

class QFont;
class QFontMetricsF;
class QPaintDevice;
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

// Where the parts of a chart painted into `area` go, with room under the bars for names whose
// lines, as laid out, go `namesDepth` down (one line of the font at least).
struct DaysChartLayout {
    QRectF title;
    QRectF plot; // the bars, above the scale's zero
    QRectF names;
    QRectF legend;
};
DaysChartLayout LayOutDaysChart(const QFontMetricsF& metrics, const QRectF& area, double highest,
                                double namesDepth = 0.0);
// The layout of a chart of bars [first, first + count) of `bars`: the names' room under the bars
// as deep as the deepest name among them goes in the lines it is laid out on.
DaysChartLayout LayOutDaysChart(const QFont& font, const QPaintDevice* device, const QRectF& area,
                                double highest, const std::vector<DaysBar>& bars, std::size_t first,
                                std::size_t count);

// The lines a recorder's name is written on under its bars, none wider than `width`: broken
// between words, and inside a word too long for a line. Joined, they are the name.
QStringList NameLines(const QFont& font, const QPaintDevice* device, const QString& name,
                      double width);

// How many recorders a chart in `area` shows side by side from bar `first` on, or up to bar
// `end`: as many as fit at the narrowest a recorder's bars are drawn, and fewer where a name among
// them, on the lines it is laid out on, would go deeper than leaves the bars three fifths of the
// chart's height. One at least, whose name takes the lines it needs.
std::size_t GroupsFrom(const QFont& font, const QPaintDevice* device, const QRectF& area,
                       double highest, const std::vector<DaysBar>& bars, std::size_t first);
std::size_t GroupsBefore(const QFont& font, const QPaintDevice* device, const QRectF& area,
                         double highest, const std::vector<DaysBar>& bars, std::size_t end);

// Paints the chart of bars [first, first + count) of `bars` into `area`, in the painter's font,
// on a scale from 0 to a tenth above `highest` (that of all the bars, so that every part of a
// scrolled or paged chart has the same scale). Each name is written whole under its bars, on as
// many lines as it needs.
void PaintDaysChart(QPainter& painter, const QRectF& area, const std::vector<DaysBar>& bars,
                    std::size_t first, std::size_t count, double highest,
                    const DaysChartColours& colours);

// The bar of `bars` [first, first + count) painted at `x` in a chart of `area`; none between bars.
std::optional<std::size_t> DaysBarAt(const QFontMetricsF& metrics, const QRectF& area,
                                     double highest, std::size_t first, std::size_t count,
                                     double x);

} // namespace nvr::planner
