// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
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
// The two parts of Validate: the faults of the plan as a whole (none of them names a recorder),
// and those of the recorder at `position`, which its settings alone decide.
PlanErrors ValidatePlanWide(const Plan& plan);
// The same for a plan whose recorders are read one at a time: `recorders` were read.
PlanErrors ValidatePlanWide(const Plan& plan, std::size_t recorders);
PlanErrors ValidateRecorder(const Recorder& recorder, std::size_t position);

// Whether camera `camera` of recorder `recorder` (0-based) gives the camera setting `key` itself
// rather than taking its recorder's.
using OwnSetting =
    std::function<bool(std::size_t recorder, std::size_t camera, std::string_view key)>;

// A fault of a setting the cameras took from their recorder is the recorder's: said once, on the
// recorder, instead of once for each camera, naming cameras the plan may not even list. A fault
// that also rests on a setting the camera gives itself (a frame rate not offered at the camera's
// own resolution) stays the camera's.
void SayRecorderFaultsOnce(PlanErrors& errors, const OwnSetting& own);

// The choices, in the window's order.
const std::vector<std::string>& ResolutionTexts();
const std::vector<std::string>& QualityTexts();
const std::vector<std::string>& DiskSizeLabelTexts();
// The frame rates the window's list offers at this resolution text; empty for an unknown text.
std::vector<int> OfferedFrameRates(std::string_view resolution);

} // namespace nvr::plan
