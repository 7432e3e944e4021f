// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plan/CommonSettings.h"
#include "plan/Plan.h"
#include "plan/PlanError.h"

// Camera presets: named settings of today's cameras, some shipped with the program (generic, no
// makers' names) and the user's own in a file of the configuration folder. A plan copies a
// preset's settings, so that the plan stands on its own.
namespace nvr::plan {

struct CameraPreset {
    std::string name;
    Camera camera; // the settings; its name and enable box are not the preset's
};

using Presets = std::vector<CameraPreset>;
using PresetsOrErrors = std::variant<Presets, PlanErrors>;

// The presets shipped with the program.
const Presets& ShippedPresets();

// A preset file: {"version": 2, "presets": [{"name": "...", <a camera's keys>}, ...]}. Faults are
// placed as camera faults of one recorder: camera N is preset N.
PresetsOrErrors ReadPresets(std::string_view json);
std::string WritePresets(const Presets& presets);

// The user's preset file: $XDG_CONFIG_HOME/nvr-calculator/camera-presets.json, or under
// $HOME/.config when XDG_CONFIG_HOME is unset or empty; empty when neither is set.
std::string UserPresetsPath();
// The user's presets, an empty list when there is no file, or the faults of the file.
PresetsOrErrors ReadUserPresets();

// The preset of that name, the user's first; none when there is none.
const CameraPreset* FindPreset(const Presets& user, std::string_view name);

// The camera's settings as a preset of that name; its name, enable box and preset note are not the
// preset's.
CameraPreset PresetOf(const Camera& camera, std::string name);
// The list with the preset in place of one of the same name, or added at its end.
void PutPreset(Presets& presets, CameraPreset preset);

// The camera with the preset's settings and its name noted; the camera's name and enable box
// stay.
void ApplyPreset(Camera& camera, const CameraPreset& preset);
// The settings ApplyPreset gives a camera, marked as CommonSettings.h marks them, for a preset
// given for a whole recorder: every camera setting and the preset's name.
inline constexpr unsigned kPresetSettings =
    kResolutionGiven | kQualityGiven | kFrameRateGiven | kAudioGiven | kHoursPerDayGiven |
    kSourceGiven | kCodecGiven | kSceneGiven | kBitRateGiven | kPeakBitRateGiven | kRecordingGiven |
    kMotionGiven | kScheduleGiven | kSecondStreamGiven | kModelNameGiven | kPresetGiven;

} // namespace nvr::plan
