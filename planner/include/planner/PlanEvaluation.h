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
// zero. Each recorder's part rests on its own settings, its position and the plan's settings only,
// so that an edit of one recorder is evaluated again alone.
namespace nvr::planner {

struct PlanEvaluation {
    plan::PlanErrors planErrors;                                // of the plan as a whole
    std::vector<plan::PlanErrors> recorderErrors;               // one list per recorder of the plan
    std::vector<std::optional<plan::RecorderResult>> recorders; // one per recorder of the plan
};

PlanEvaluation Evaluate(const plan::Plan& plan);

// Evaluates the plan-wide faults, and recorders [first, end) of the plan, again; the evaluation
// takes the plan's number of recorders. Returns the number of recorders computed.
std::size_t EvaluateAgain(PlanEvaluation& evaluation, const plan::Plan& plan, std::size_t first,
                          std::size_t end);
// The two halves of EvaluateAgain, for a plan evaluated a part at a time: the plan-wide faults,
// which look at every recorder (the network's links), once; and recorders [first, end) alone, of
// an evaluation that has the plan's number of recorders already.
void EvaluatePlanWide(PlanEvaluation& evaluation, const plan::Plan& plan);
std::size_t EvaluateRecorders(PlanEvaluation& evaluation, const plan::Plan& plan, std::size_t first,
                              std::size_t end);

// Every fault, in plan order: the plan's, then each recorder's.
plan::PlanErrors AllErrors(const PlanEvaluation& evaluation);
bool HasErrors(const PlanEvaluation& evaluation);
std::size_t ErrorCount(const PlanEvaluation& evaluation);
// The first `most` faults in plan order, for a message about a plan that may have very many.
std::vector<const plan::PlanError*> FirstErrors(const PlanEvaluation& evaluation, std::size_t most);
// The plan's report, for a plan without faults.
std::optional<plan::PlanReport> ReportOf(const plan::Plan& plan, const PlanEvaluation& evaluation);

// The faults of one recorder: with `field`, only those of that plan-file key; with `camera`, only
// those of that camera.
std::vector<const plan::PlanError*> ErrorsOf(const PlanEvaluation& evaluation, std::size_t recorder,
                                             std::string_view field = {},
                                             std::optional<std::size_t> camera = std::nullopt);

} // namespace nvr::planner
