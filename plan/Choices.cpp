// SPDX-License-Identifier: MIT
#include "plan/Choices.h"

#include <algorithm>

#include "core/Storage.h"
#include "plan/CoreCalls.h"
#include "plan/PlanError.h"
#include "plan/Validate.h"

namespace nvr::plan {

namespace {

template <typename Entry, typename Value>
std::optional<int> PositionIn(const std::vector<Entry>& list, const Value& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - list.begin());
}

bool IsLabel(std::string_view disk) {
    return PositionIn(core_calls::DiskLabels(), disk).has_value();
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

std::optional<int> ResolutionPosition(std::string_view resolution) {
    return PositionIn(ResolutionTexts(), resolution);
}

std::optional<int> QualityPosition(std::string_view quality) {
    return PositionIn(QualityTexts(), quality);
}

std::optional<int> FrameRatePosition(int framesPerSecond) {
    return PositionIn(core_calls::FrameRates(), framesPerSecond);
}

std::string DiskSizeFault(std::string_view disk) {
    if (IsLabel(disk)) {
        return {};
    }
    const std::string expected = "must be a disk label (160 GB to 10 TB) or a whole number of GB";
    if (!disk.empty() && disk.front() == '-' &&
        disk.find_first_not_of("0123456789", 1) == std::string_view::npos && disk.size() > 1) {
        return "must not be negative: " + std::string(disk);
    }
    if (disk.empty() || disk.find_first_not_of("0123456789") != std::string_view::npos) {
        return expected + ", not " + Quoted(disk);
    }
    const std::string_view significant =
        disk.substr(std::min(disk.find_first_not_of('0'), disk.size()));
    if (significant.empty()) {
        return "must be more than 0 GB";
    }
    if (significant.size() > 10 || std::stoll(std::string(significant)) > kMaxDiskGB) {
        return "must be at most " + std::to_string(kMaxDiskGB) + " GB, not " + std::string(disk);
    }
    return {};
}

std::uint64_t DiskCapacityKB(std::string_view disk) {
    return IsLabel(disk) ? core_calls::LabelCapacityKB(disk) : core_calls::TypedCapacityKB(disk);
}

std::string DiskSizeText(std::string_view disk) {
    if (IsLabel(disk)) {
        return std::string(disk);
    }
    // The size used, as the window reports it: "096022" counts and shows as 96022 GB.
    return std::to_string(core_calls::TypedCapacityKB(disk) / nvr::core::KBPerGB) + " GB";
}

} // namespace nvr::plan
