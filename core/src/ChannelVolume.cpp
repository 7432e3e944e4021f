// SPDX-License-Identifier: MIT
#include "core/ChannelVolume.h"

namespace nvr::core {

namespace {

constexpr double kHoursPerDay = 24.0;

} // namespace

ChannelVolume EstimateChannel(int channelCount, QualityIndex quality, ResolutionIndex resolution,
                              FrameRateIndex frameRate, bool audio) {
    const double rate = BitRateKbps(channelCount, quality, resolution, frameRate);
    // The test is on the rate: a combination without a rate records no audio either.
    const int audioAddend = (audio && rate != 0.0) ? AudioKBPerHour : 0;
    ChannelVolume volume;
    volume.KBPerHour = rate * KBPerHourPerKbps + static_cast<double>(audioAddend);
    volume.KBPerDay = volume.KBPerHour * kHoursPerDay;
    return volume;
}

FrameRateIndex FrameRateIndexFromText(std::wstring_view text, FrameRateIndex fallback) {
    for (int index = 0; index < kFrameRateCount; ++index) {
        if (text == FrameRateTexts[static_cast<std::size_t>(index)]) {
            return FrameRateIndex{index};
        }
    }
    return fallback;
}

} // namespace nvr::core
