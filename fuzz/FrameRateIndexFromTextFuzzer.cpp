// SPDX-License-Identifier: MIT
// Property: a frame-rate text gives its index only when it is exactly the decimal form of one of
// the nine frame rates; any other text leaves the fallback as it was.
#include <array>
#include <cstdint>
#include <string>

#include "core/ChannelVolume.h"
#include "fuzz/FuzzInput.h"

namespace {

using namespace nvr::core;

// Frames per second, in FrameRateIndex order.
constexpr std::array<int, 9> kFramesPerSecond = {30, 25, 15, 12, 7, 6, 3, 2, 1};

} // namespace

// The first byte is the fallback (as a signed number, so that values outside 0..8 come up too);
// the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const FrameRateIndex fallback{static_cast<std::int8_t>(data[0])};
    const std::wstring text = WideTextFromBytes(data + 1, size - 1);
    const FrameRateIndex index = FrameRateIndexFromText(text, fallback);

    FrameRateIndex expected = fallback;
    for (std::size_t i = 0; i < kFramesPerSecond.size(); ++i) {
        if (text == std::to_wstring(kFramesPerSecond[i])) {
            expected = FrameRateIndex{static_cast<int>(i)};
        }
    }
    if (index != expected) {
        PropertyFailed("FrameRateIndexFromText(\"" + Escaped(text) + "\", " +
                       std::to_string(static_cast<int>(fallback)) + ") gave " +
                       std::to_string(static_cast<int>(index)) + ", expected " +
                       std::to_string(static_cast<int>(expected)));
    }
    return 0;
}
