// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

#include "plan/Plan.h"

// Camera settings given once for a whole recorder, by a plan file's recorder or by nvr-estimate's
// options without a camera number. Each applies to every camera, as the window's ALL row sets
// every row, except to a camera that gives that setting itself: a camera's own setting wins.
namespace nvr::plan {

// Which camera settings were given, one bit each.
enum CameraSetting : unsigned {
    kResolutionGiven = 1U << 0U,
    kQualityGiven = 1U << 1U,
    kFrameRateGiven = 1U << 2U,
    kAudioGiven = 1U << 3U,
    kHoursPerDayGiven = 1U << 4U,
};

// The bit of the camera setting a plan-file key names; 0 for a key that is no camera setting.
unsigned CameraSettingOf(std::string_view key);

// The settings of `common` marked in `commonGiven` go to each camera whose own bits in
// `cameraGiven` (one entry per camera; missing entries count as none) do not mark them.
void ApplyCommonSettings(std::vector<Camera>& cameras, const Camera& common, unsigned commonGiven,
                         const std::vector<unsigned>& cameraGiven);

} // namespace nvr::plan
