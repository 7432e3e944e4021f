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
    kSourceGiven = 1U << 5U,
    kCodecGiven = 1U << 6U,
    kSceneGiven = 1U << 7U,
    kBitRateGiven = 1U << 8U,
    kPeakBitRateGiven = 1U << 9U,
    kRecordingGiven = 1U << 10U,
    // Motion, field by field: a camera's own field wins and its others come from the recorder.
    kActivityPercentGiven = 1U << 11U,
    kPreRecordSecondsGiven = 1U << 15U,
    kPostRecordSecondsGiven = 1U << 16U,
    kEventsPerHourGiven = 1U << 17U,
    kModelNameGiven = 1U << 18U,
    kMotionGiven = kActivityPercentGiven | kPreRecordSecondsGiven | kPostRecordSecondsGiven |
                   kEventsPerHourGiven,
    kScheduleGiven = 1U << 12U,
    kSecondStreamGiven = 1U << 13U,
    // The name of the preset the settings came from (nvr-estimate's --preset for every camera;
    // a plan file's recorder has a "preset" of its own).
    kPresetGiven = 1U << 14U,
};

// The bits of the camera setting a plan-file key names, or a field of one as faults name it
// ("motion.events-per-hour"); 0 for a key that is no camera setting.
unsigned CameraSettingOf(std::string_view key);

// The bit of one field of a camera's "motion" ("events-per-hour"); 0 for no field of it.
unsigned MotionFieldOf(std::string_view key);

// The settings of `common` marked in `commonGiven` go to each camera whose own bits in
// `cameraGiven` (one entry per camera; missing entries count as none) do not mark them.
void ApplyCommonSettings(std::vector<Camera>& cameras, const Camera& common, unsigned commonGiven,
                         const std::vector<unsigned>& cameraGiven);

} // namespace nvr::plan
