// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "plan/Keys.h"

namespace nvr::plan {

// The keys the plan file reader knows, each numbered by its place here, which is the bit a key
// given takes in GivenKeys: "cameras" is a recorder's and its limits' key.
inline constexpr std::array kKnownKeys{
    keys::kSchema,      keys::kVersion,        keys::kRecorders,     keys::kCapacityRule,
    keys::kModel,       keys::kNetwork,        keys::kPrices,        keys::kProject,
    keys::kName,        keys::kChannels,       keys::kCameras,       keys::kDisk,
    keys::kDisks,       keys::kLayout,         keys::kRetentionDays, keys::kGroups,
    keys::kHotSpares,   keys::kReservePercent, keys::kReserveGB,     keys::kRetentionMarginPercent,
    keys::kLimits,      keys::kPreset,         keys::kIncomingMbps,  keys::kBays,
    keys::kLargestDisk, keys::kEnabled,        keys::kResolution,    keys::kQuality,
    keys::kFrameRate,   keys::kAudio,          keys::kHoursPerDay,   keys::kSource,
    keys::kBitRate,     keys::kPeakBitRate,    keys::kCodec,         keys::kScene,
    keys::kRecording,   keys::kMotion,         keys::kSchedule,      keys::kSecondStream,
    keys::kModelName};
static_assert(kKnownKeys.size() <= 64, "a key given is a bit of a 64-bit word");

// The number of the key named `name` in kKnownKeys; none for a key the reader does not know.
std::optional<std::size_t> KnownKeyNumber(std::string_view name);

} // namespace nvr::plan
