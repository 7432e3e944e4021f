// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The positions of a camera's and a disk's settings in the calculator window's lists, which are
// the indices the estimate works with; none for a text or rate the window does not offer.
namespace nvr::plan {

std::optional<int> ResolutionPosition(std::string_view resolution);
std::optional<int> QualityPosition(std::string_view quality);
// Position in the full frame-rate list, whatever the resolution.
std::optional<int> FrameRatePosition(int framesPerSecond);

// The largest number of GB the window reads from a typed size.
inline constexpr std::int64_t kMaxDiskGB = 2147483647;

// Empty when `disk` is one of the window's labels or a whole number of GB from 1 to kMaxDiskGB
// written in digits; otherwise what is wrong with it.
std::string DiskSizeFault(std::string_view disk);
// Capacity of one disk of an acceptable size, in KB, as the window reads it.
std::uint64_t DiskCapacityKB(std::string_view disk);
// The text the window's disk-size field shows for it: the label, or the whole number of GB used
// and " GB".
std::string DiskSizeText(std::string_view disk);

} // namespace nvr::plan
