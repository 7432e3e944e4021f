// SPDX-License-Identifier: MIT
#include "planner/PlanEvaluation.h"

#include <algorithm>

#include "plan/NetworkReport.h"
#include "plan/Validate.h"

namespace nvr::planner {

// Starts from an empty evaluation and covers every recorder, so the plan is evaluated from
// scratch.
PlanEvaluation Evaluate(const plan::Plan& plan) {
    PlanEvaluation evaluation;
    EvaluateAgain(evaluation, plan, 0, plan.recorders.size());
    return evaluation;
}

std::size_t EvaluateAgain(PlanEvaluation& evaluation, const plan::Plan& plan, std::size_t first,
                          std::size_t end) {
    // Plan-wide evaluation must come first, because it sizes the per-recorder lists that
    // EvaluateRecorders indexes into.
    EvaluatePlanWide(evaluation, plan);
    return EvaluateRecorders(evaluation, plan, first, end);
}

void EvaluatePlanWide(PlanEvaluation& evaluation, const plan::Plan& plan) {
    const std::size_t count = plan.recorders.size();
    // The plan-wide faults are replaced, not added to. CheckNetwork then appends the network's
    // faults after them.
    evaluation.planErrors = plan::ValidatePlanWide(plan);
    // The network's faults are the plan's too: they name its links, not a recorder.
    plan::CheckNetwork(plan, evaluation.planErrors);
    // resize keeps the existing entries and adds empty ones for new places, so recorders outside
    // the range being evaluated keep their results.
    evaluation.recorderErrors.resize(count);
    evaluation.recorders.resize(count);
}

std::size_t EvaluateRecorders(PlanEvaluation& evaluation, const plan::Plan& plan, std::size_t first,
                              std::size_t end) {
    // Without a model in the plan, computations use a default-constructed one.
    const plan::BitRateModel model = plan.model.value_or(plan::BitRateModel{});
    std::size_t computed = 0;
    // The end is clamped to the recorder count. Each recorder in range has its errors replaced and
    // its figures cleared; figures are computed again only when it has no errors. The return value
    // counts those computed.
    for (std::size_t i = first; i < std::min(end, plan.recorders.size()); ++i) {
        evaluation.recorderErrors[i] = plan::ValidateRecorder(plan.recorders[i], i);
        evaluation.recorders[i].reset();
        if (evaluation.recorderErrors[i].empty()) {
            evaluation.recorders[i] =
                plan::ComputeRecorder(plan.recorders[i], i, plan.capacityRule, model);
            ++computed;
        }
    }
    return computed;
}

plan::PlanErrors AllErrors(const PlanEvaluation& evaluation) {
    // Plan-wide faults come first, then each recorder's faults in recorder order.
    plan::PlanErrors all = evaluation.planErrors;
    for (const plan::PlanErrors& errors : evaluation.recorderErrors) {
        all.insert(all.end(), errors.begin(), errors.end());
    }
    return all;
}

bool HasErrors(const PlanEvaluation& evaluation) {
    return !evaluation.planErrors.empty() ||
           std::any_of(evaluation.recorderErrors.begin(), evaluation.recorderErrors.end(),
                       [](const plan::PlanErrors& errors) { return !errors.empty(); });
}

std::size_t ErrorCount(const PlanEvaluation& evaluation) {
    // Counts without copying the faults, unlike AllErrors.
    std::size_t count = evaluation.planErrors.size();
    for (const plan::PlanErrors& errors : evaluation.recorderErrors) {
        count += errors.size();
    }
    return count;
}

std::vector<const plan::PlanError*> FirstErrors(const PlanEvaluation& evaluation,
                                                std::size_t most) {
    std::vector<const plan::PlanError*> first;
    // Takes faults in the same order as AllErrors and stops at `most`, so a most of 0 gives an
    // empty list. The pointers are valid only while the evaluation is left unchanged.
    const auto take = [&first, most](const plan::PlanErrors& errors) {
        for (auto error = errors.begin(); error != errors.end() && first.size() < most; ++error) {
            first.push_back(&*error);
        }
    };
    take(evaluation.planErrors);
    for (const plan::PlanErrors& errors : evaluation.recorderErrors) {
        take(errors);
    }
    return first;
}

std::optional<plan::PlanReport> ReportOf(const plan::Plan& plan, const PlanEvaluation& evaluation) {
    if (HasErrors(evaluation)) {
        return std::nullopt;
    }
    // The report is computed afresh from the whole plan and not from the stored per-recorder
    // figures, and only when no fault of any kind remains.
    return plan::Compute(plan);
}

std::vector<const plan::PlanError*> ErrorsOf(const PlanEvaluation& evaluation, std::size_t recorder,
                                             std::string_view field,
                                             std::optional<std::size_t> camera) {
    std::vector<const plan::PlanError*> found;
    // An unknown recorder gives an empty list instead of indexing past the end.
    if (recorder >= evaluation.recorderErrors.size()) {
        return found;
    }
    for (const plan::PlanError& error : evaluation.recorderErrors[recorder]) {
        // An empty field matches every field, and an absent camera matches every camera, so each
        // filter narrows the result only when it is given.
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
