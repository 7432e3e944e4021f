// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include <QChart>
#include <QImage>
#include <QPalette>
#include <QSize>
#include <QStringList>

#include "plan/Plan.h"
#include "plan/Report.h"
#include "planner/PlanEvaluation.h"

// The planner's pictures, built from the plan's results, for the window and for the report alike.
namespace nvr::planner {

// Each recording camera's share of the recorder's daily volume, as a pie; without a result, an
// empty pie that says there are no figures.
std::unique_ptr<QChart> MakeShareChart(const plan::RecorderResult* result);
// Puts a chart made by MakeShareChart on another result. Slices are changed in place where their
// number stays, which costs a fraction of building the chart again.
void UpdateShareChart(QChart& chart, const plan::RecorderResult* result);

// A chart's figures in words, for a table beside the picture: a row for each slice.
struct ChartFigures {
    QStringList headings;
    std::vector<QStringList> rows;
};
// The cameras of the share chart: name, GB per day, share of the day.
ChartFigures ShareFigures(const plan::RecorderResult* result);

// The chart in the palette's colours: the window's background, words in its text colour at a
// contrast of at least 4.5:1, series colours of the dark theme on a dark background.
void ColourChart(QChart& chart, const QPalette& palette);

// The chart drawn into a picture of this size, on white, without animation.
QImage RenderChart(QChart& chart, const QSize& size);

} // namespace nvr::planner
