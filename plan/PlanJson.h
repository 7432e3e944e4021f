// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "plan/Plan.h"
#include "plan/PlanError.h"

// Plan files: JSON whose keys are the long names of nvr-estimate's options (docs/plan.schema.json
// writes the format down).
namespace nvr::plan {

// A plan read from a file, or every fault found in it. Syntax errors, unknown keys and values of
// the wrong type are reported; a plan returned has also passed Validate, so it can be computed.
using PlanOrErrors = std::variant<Plan, PlanErrors>;

PlanOrErrors ReadPlanJson(std::string_view json);

// The plan as a file ReadPlanJson reads back to an equal plan; keys at their defaults are written
// too, so that a saved file shows every setting.
std::string WritePlanJson(const Plan& plan);

} // namespace nvr::plan
