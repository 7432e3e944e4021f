// SPDX-License-Identifier: MIT
#include "NetworkFigures.h"

namespace nvr::planner {

// Gives nothing while any plan-wide or recorder fault remains. Otherwise it feeds each recorder,
// with its figures, into one tally over the plan's network and prices, and returns the tally's
// figures and purchases together.
std::optional<NetworkFigures> NetworkFiguresOf(const plan::Plan& plan,
                                               const PlanEvaluation& evaluation) {
    if (HasErrors(evaluation)) {
        return std::nullopt;
    }
    plan::NetworkTally tally(plan.network, plan.prices);
    for (std::size_t position = 0; position < plan.recorders.size(); ++position) {
        // A plan without faults has every recorder's figures.
        tally.Add(plan.recorders[position], *evaluation.recorders[position]);
    }
    return NetworkFigures{tally.Figures(), tally.Purchases()};
}

// Matches `field` exactly and keeps the plan-wide faults in their order. The pointers point into
// evaluation.planErrors, so they last only while that list is left unchanged. The result is empty
// when nothing matches.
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
