// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "plan/NetworkReport.h"
#include "plan/Plan.h"
#include "planner/PlanEvaluation.h"

// What the planner shows of a plan's network and purchases, from the plan library's figures.
namespace nvr::planner {

struct NetworkFigures {
    plan::NetworkResult network;
    plan::Bill bill;
};

// For a plan without faults: its links' loads, its switches' power, its recorders' traffic and
// the bill; none while any fault leaves a recorder without figures, as the recorders show none.
std::optional<NetworkFigures> NetworkFiguresOf(const plan::Plan& plan,
                                               const PlanEvaluation& evaluation);

// The faults of the plan as a whole that name `field`, such as "network.switches[1].name".
std::vector<const plan::PlanError*> PlanFaultsOf(const PlanEvaluation& evaluation,
                                                 std::string_view field);

} // namespace nvr::planner
