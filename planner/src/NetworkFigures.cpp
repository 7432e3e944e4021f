// SPDX-License-Identifier: MIT
#include "NetworkFigures.h"

namespace nvr::planner {

std::optional<NetworkFigures> NetworkFiguresOf(const plan::Plan& plan,
                                               const PlanEvaluation& evaluation) {
    if (HasErrors(evaluation)) {
        return std::nullopt;
    }
    std::vector<plan::RecorderResult> recorders;
    recorders.reserve(evaluation.recorders.size());
    for (const std::optional<plan::RecorderResult>& recorder : evaluation.recorders) {
        recorders.push_back(*recorder); // a plan without faults has every recorder's figures
    }
    return NetworkFigures{plan::ComputeNetwork(plan, recorders),
                          plan::ComputeBill(plan, recorders)};
}

std::vector<const plan::PlanError*> PlanFaultsOf(const PlanEvaluation& evaluation,
                                                 std::string_view field) {
    std::vector<const plan::PlanError*> found;
    for (const plan::PlanError& error : evaluation.planErrors) {
        if (error.field == field) {
            found.push_back(&error);
        }
    }
    return found;
}

} // namespace nvr::planner
