// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include "plan/Keys.h"
#include "plan/Plan.h"

// A camera's settings under the keys plan files give them, shared by plan files and the JSON
// report so that a report's camera reads back as the plan's.
namespace nvr::plan {

// Adds "enabled" to "hours-per-day" after what `json` holds, in the order plan files list them.
inline void AddCameraSettings(nlohmann::ordered_json& json, const Camera& camera) {
    json[keys::kEnabled] = camera.enabled;
    json[keys::kResolution] = camera.resolution;
    json[keys::kQuality] = camera.quality;
    json[keys::kFrameRate] = camera.frameRate;
    json[keys::kAudio] = camera.audio;
    json[keys::kHoursPerDay] = camera.hoursPerDay;
}

} // namespace nvr::plan
