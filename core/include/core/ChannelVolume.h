// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

#include "core/BitRateTable.h"

namespace nvr::core {

// Data one channel records. KBPerHour == 0 marks a combination that is not supported.
struct ChannelVolume {
    double KBPerHour = 0.0;
    double KBPerDay = 0.0;
};

// The frame rates as the window shows them, each at the position of its FrameRateIndex.
inline constexpr std::array<std::wstring_view, kFrameRateCount> FrameRateTexts = {
    L"30", L"25", L"15", L"12", L"7", L"6", L"3", L"2", L"1"};

// KB per hour of a 64 kbit/s audio stream.
inline constexpr int AudioKBPerHour = 28800;

// KB an hour of one kbit/s: 0.125 KB a second for 3600 seconds.
inline constexpr double KBPerHourPerKbps = 0.125 * 3600.0;

ChannelVolume EstimateChannel(int channelCount, QualityIndex quality, ResolutionIndex resolution,
                              FrameRateIndex frameRate, bool audio);

// The index of a frame-rate text ("30" .. "1"), compared whole and exactly; otherwise fallback.
FrameRateIndex FrameRateIndexFromText(std::wstring_view text, FrameRateIndex fallback);

} // namespace nvr::core
