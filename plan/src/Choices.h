// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The positions of a camera's settings in the calculator window's lists, which are
// the indices the estimate works with; none for a text or rate the window does not offer.
namespace nvr::plan {

std::optional<int> ResolutionPosition(std::string_view resolution);
std::optional<int> QualityPosition(std::string_view quality);
// Position in the full frame-rate list, whatever the resolution.
std::optional<int> FrameRatePosition(int framesPerSecond);

} // namespace nvr::plan
