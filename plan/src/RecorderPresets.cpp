// SPDX-License-Identifier: MIT
#include "plan/RecorderPresets.h"

#include <array>
#include <string>

namespace nvr::plan {

namespace {

// Bit rate grows with the channels, less than in proportion: a box for many cameras is built for
// lower rates per camera. Bays and the largest disk grow with the box.
constexpr std::array<RecorderPreset, 4> kPresets = {{
    {"8-channel, 1 bay", 8, 8, 80.0, 1, "16 TB"},
    {"16-channel, 2 bays", 16, 16, 160.0, 2, "16 TB"},
    {"32-channel, 4 bays", 32, 32, 256.0, 4, "20 TB"},
    {"64-channel, 8 bays", 64, 64, 400.0, 8, "24 TB"},
}};

} // namespace

std::span<const RecorderPreset> RecorderPresets() {
    return kPresets;
}

const RecorderPreset* FindRecorderPreset(std::string_view name) {
    for (const RecorderPreset& preset : kPresets) {
        if (preset.name == name) {
            return &preset;
        }
    }
    return nullptr;
}

void ApplyRecorderPreset(Recorder& recorder, const RecorderPreset& preset) {
    recorder.channels = preset.channels;
    recorder.limits.cameras = preset.cameras;
    recorder.limits.incomingMbps = preset.incomingMbps;
    recorder.limits.bays = preset.bays;
    recorder.limits.largestDisk = std::string(preset.largestDisk);
    recorder.preset = std::string(preset.name);
}

} // namespace nvr::plan
