// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QChart>
#include <QImage>
#include <QSize>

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

// For every recorder with figures: the days its storage holds beside its retention target.
std::unique_ptr<QChart> MakeRetentionChart(const plan::Plan& plan,
                                           const PlanEvaluation& evaluation);
void UpdateRetentionChart(QChart& chart, const plan::Plan& plan, const PlanEvaluation& evaluation);

// The chart drawn into a picture of this size, on white, without animation.
QImage RenderChart(QChart& chart, const QSize& size);

} // namespace nvr::planner
