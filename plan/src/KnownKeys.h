// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "plan/Keys.h"

namespace nvr::plan {

// The keys the plan file reader knows, by number; a key given is the bit of its number in
// GivenKeys. Unknown stands for every other key.
enum class KnownKey : std::uint8_t {
    Schema,
    Version,
    Recorders,
    CapacityRule,
    Model,
    Network,
    Prices,
    Project,
    Name,
    Channels,
    Cameras,
    Disk,
    Disks,
    Layout,
    RetentionDays,
    Groups,
    HotSpares,
    ReservePercent,
    ReserveGB,
    RetentionMarginPercent,
    Limits,
    Preset,
    IncomingMbps,
    Bays,
    LargestDisk,
    Enabled,
    Resolution,
    Quality,
    FrameRate,
    Audio,
    HoursPerDay,
    Source,
    BitRate,
    PeakBitRate,
    Codec,
    Scene,
    Recording,
    Motion,
    Schedule,
    SecondStream,
    ModelName,
    Unknown
};

// Each known key with its name, in the order of their numbers (checked below): "cameras" is a
// recorder's and its limits' key.
struct KnownKeyName {
    KnownKey key;
    std::string_view name;
};
inline constexpr std::array kKnownKeys{
    KnownKeyName{KnownKey::Schema, keys::kSchema},
    KnownKeyName{KnownKey::Version, keys::kVersion},
    KnownKeyName{KnownKey::Recorders, keys::kRecorders},
    KnownKeyName{KnownKey::CapacityRule, keys::kCapacityRule},
    KnownKeyName{KnownKey::Model, keys::kModel},
    KnownKeyName{KnownKey::Network, keys::kNetwork},
    KnownKeyName{KnownKey::Prices, keys::kPrices},
    KnownKeyName{KnownKey::Project, keys::kProject},
    KnownKeyName{KnownKey::Name, keys::kName},
    KnownKeyName{KnownKey::Channels, keys::kChannels},
    KnownKeyName{KnownKey::Cameras, keys::kCameras},
    KnownKeyName{KnownKey::Disk, keys::kDisk},
    KnownKeyName{KnownKey::Disks, keys::kDisks},
    KnownKeyName{KnownKey::Layout, keys::kLayout},
    KnownKeyName{KnownKey::RetentionDays, keys::kRetentionDays},
    KnownKeyName{KnownKey::Groups, keys::kGroups},
    KnownKeyName{KnownKey::HotSpares, keys::kHotSpares},
    KnownKeyName{KnownKey::ReservePercent, keys::kReservePercent},
    KnownKeyName{KnownKey::ReserveGB, keys::kReserveGB},
    KnownKeyName{KnownKey::RetentionMarginPercent, keys::kRetentionMarginPercent},
    KnownKeyName{KnownKey::Limits, keys::kLimits},
    KnownKeyName{KnownKey::Preset, keys::kPreset},
    KnownKeyName{KnownKey::IncomingMbps, keys::kIncomingMbps},
    KnownKeyName{KnownKey::Bays, keys::kBays},
    KnownKeyName{KnownKey::LargestDisk, keys::kLargestDisk},
    KnownKeyName{KnownKey::Enabled, keys::kEnabled},
    KnownKeyName{KnownKey::Resolution, keys::kResolution},
    KnownKeyName{KnownKey::Quality, keys::kQuality},
    KnownKeyName{KnownKey::FrameRate, keys::kFrameRate},
    KnownKeyName{KnownKey::Audio, keys::kAudio},
    KnownKeyName{KnownKey::HoursPerDay, keys::kHoursPerDay},
    KnownKeyName{KnownKey::Source, keys::kSource},
    KnownKeyName{KnownKey::BitRate, keys::kBitRate},
    KnownKeyName{KnownKey::PeakBitRate, keys::kPeakBitRate},
    KnownKeyName{KnownKey::Codec, keys::kCodec},
    KnownKeyName{KnownKey::Scene, keys::kScene},
    KnownKeyName{KnownKey::Recording, keys::kRecording},
    KnownKeyName{KnownKey::Motion, keys::kMotion},
    KnownKeyName{KnownKey::Schedule, keys::kSchedule},
    KnownKeyName{KnownKey::SecondStream, keys::kSecondStream},
    KnownKeyName{KnownKey::ModelName, keys::kModelName},
};
static_assert(kKnownKeys.size() == static_cast<std::size_t>(KnownKey::Unknown));
static_assert(kKnownKeys.size() <= 64, "a key given is a bit of a 64-bit word");
static_assert(
    [] {
        for (std::size_t number = 0; number < kKnownKeys.size(); ++number) {
            if (static_cast<std::size_t>(kKnownKeys[number].key) != number) {
                return false;
            }
        }
        return true;
    }(),
    "each key's name stands at its number");

// The number of the key named `name` in kKnownKeys; none for a key the reader does not know.
std::optional<std::size_t> KnownKeyNumber(std::string_view name);

} // namespace nvr::plan
