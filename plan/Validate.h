// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plan/Plan.h"
#include "plan/PlanError.h"

// The rules a plan must meet before it can be computed, and the choices the calculator window
// offers, from which the rules are drawn.
namespace nvr::plan {

// Every fault of the plan, in plan order; empty when Compute may be called.
PlanErrors Validate(const Plan& plan);

// The choices, in the window's order.
const std::vector<std::string>& ResolutionTexts();
const std::vector<std::string>& QualityTexts();
const std::vector<std::string>& DiskSizeLabelTexts();
// The frame rates the window's list offers at this resolution text; empty for an unknown text.
std::vector<int> OfferedFrameRates(std::string_view resolution);

} // namespace nvr::plan
