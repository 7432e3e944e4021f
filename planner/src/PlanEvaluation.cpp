// SPDX-License-Identifier: MIT
#include "planner/PlanEvaluation.h"

#include "plan/Validate.h"

namespace nvr::planner {

PlanEvaluation Evaluate(const plan::Plan& plan) {
    PlanEvaluation evaluation;
    evaluation.errors = plan::Validate(plan);
    evaluation.recorders.resize(plan.recorders.size());
    for (std::size_t i = 0; i < plan.recorders.size(); ++i) {
        if (ErrorsOf(evaluation, i).empty()) {
            evaluation.recorders[i] = plan::ComputeRecorder(
                plan.recorders[i], i, plan.capacityRule, plan.model.value_or(plan::BitRateModel{}));
        }
    }
    if (evaluation.errors.empty()) {
        evaluation.report = plan::Compute(plan);
    }
    return evaluation;
}

std::vector<const plan::PlanError*> ErrorsOf(const PlanEvaluation& evaluation, std::size_t recorder,
                                             std::string_view field,
                                             std::optional<std::size_t> camera) {
    std::vector<const plan::PlanError*> found;
    for (const plan::PlanError& error : evaluation.errors) {
        if (error.recorder != recorder) {
            continue;
        }
        if (!field.empty() && error.field != field) {
            continue;
        }
        if (camera && error.camera != camera) {
            continue;
        }
        found.push_back(&error);
    }
    return found;
}

} // namespace nvr::planner
