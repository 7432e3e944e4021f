// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string_view>

#include "plan/Plan.h"

// Generic recorders with the limits typical of their class, to start a recorder from. No maker's
// model: the figures are round values of the range such boxes are sold in.
namespace nvr::plan {

struct RecorderPreset {
    std::string_view name; // "16-channel, 2 bays"
    int channels;
    int cameras;
    double incomingMbps;
    int bays;
    std::string_view largestDisk;
};

std::span<const RecorderPreset> RecorderPresets();
// The preset of this name; none for another name.
const RecorderPreset* FindRecorderPreset(std::string_view name);
// The recorder takes the preset's channels and limits and notes its name; cameras and disks stay.
void ApplyRecorderPreset(Recorder& recorder, const RecorderPreset& preset);

} // namespace nvr::plan
