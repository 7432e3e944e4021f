// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "plan/Plan.h"
#include "plan/PlanError.h"
#include "plan/Report.h"

// What the planner shows for a plan: every fault found in it, and the results of each recorder
// that has none. A recorder with a fault gets no figures, so that nothing is shown as a silent
// zero.
namespace nvr::planner {

struct PlanEvaluation {
    plan::PlanErrors errors;
    std::vector<std::optional<plan::RecorderResult>> recorders; // one per recorder of the plan
    std::optional<plan::PlanReport> report;                     // when the whole plan is sound
};

PlanEvaluation Evaluate(const plan::Plan& plan);

// The faults of one recorder: with `field`, only those of that plan-file key; with `camera`, only
// those of that camera.
std::vector<const plan::PlanError*> ErrorsOf(const PlanEvaluation& evaluation, std::size_t recorder,
                                             std::string_view field = {},
                                             std::optional<std::size_t> camera = std::nullopt);

} // namespace nvr::planner
