#pragma once

#include <string_view>

#include "core/BitRateTable.h"

// Data one channel records. KBPerHour == 0 marks a combination that is not supported.
struct ChannelVolume {
    double KBPerHour = 0.0;
    double KBPerDay = 0.0;
};

// KB per hour of a 64 kbit/s audio stream.
inline constexpr int AudioKBPerHour = 28800;

ChannelVolume EstimateChannel(int channelCount, QualityIndex quality, ResolutionIndex resolution,
                              FrameRateIndex frameRate, bool audio);

// The index of a frame-rate text ("30" .. "1"), compared whole and exactly; otherwise fallback.
FrameRateIndex FrameRateIndexFromText(std::wstring_view text, FrameRateIndex fallback);
