// SPDX-License-Identifier: MIT
#include "Choices.h"

#include <algorithm>

#include "CoreCalls.h"
#include "plan/Validate.h"

namespace nvr::plan {

namespace {

// This is the index of the first equal entry, so a duplicate finds its first copy. `Value` need
// only compare with `Entry`, as a string_view does with a string.
template <typename Entry, typename Value>
std::optional<int> PositionIn(const std::vector<Entry>& list, const Value& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - list.begin());
}

} // namespace

const std::vector<std::string>& ResolutionTexts() {
    return core_calls::ResolutionNames();
}

const std::vector<std::string>& QualityTexts() {
    return core_calls::QualityNames();
}

const std::vector<std::string>& DiskSizeLabelTexts() {
    return core_calls::DiskLabels();
}

// An unknown resolution offers nothing. Otherwise each index of the full rate list is asked of
// RateOffered, and the rates it allows are returned in the list's order, so an entry's index here
// is not its table position.
std::vector<int> OfferedFrameRates(std::string_view resolution) {
    std::vector<int> offered;
    const std::optional<int> position = ResolutionPosition(resolution);
    if (!position) {
        return offered;
    }
    const std::vector<int>& rates = core_calls::FrameRates();
    for (std::size_t rate = 0; rate < rates.size(); ++rate) {
        if (core_calls::RateOffered(*position, static_cast<int>(rate))) {
            offered.push_back(rates[rate]);
        }
    }
    return offered;
}

// The index in ResolutionTexts is what EstimateCamera and RateOffered take as the resolution.
std::optional<int> ResolutionPosition(std::string_view resolution) {
    return PositionIn(ResolutionTexts(), resolution);
}

std::optional<int> QualityPosition(std::string_view quality) {
    return PositionIn(QualityTexts(), quality);
}

// The search covers the full list, so a rate the resolution does not offer still gets a position;
// pair this with OfferedFrameRates to check it.
std::optional<int> FrameRatePosition(int framesPerSecond) {
    return PositionIn(core_calls::FrameRates(), framesPerSecond);
}

} // namespace nvr::plan
