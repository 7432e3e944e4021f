// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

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

// A name's slot in a table of 256: its length and first and last letters, which tell every two
// known keys apart, mixed by `multiplier` into the top byte of 32 bits.
constexpr std::size_t KeySlot(std::string_view name, std::uint32_t multiplier) {
    constexpr unsigned kSlotShift = 24;
    const std::uint32_t mixed = static_cast<std::uint32_t>(name.size()) |
                                std::uint32_t{static_cast<unsigned char>(name.front())} << 8U |
                                std::uint32_t{static_cast<unsigned char>(name.back())} << 16U;
    return (mixed * multiplier) >> kSlotShift;
}

// The first multiplier from which no two known keys share a slot: the reader finds a key's
// number with one look and one comparison of names, where a hash table of names cost it a
// tenth of the reading.
inline constexpr std::uint32_t kKeySlotMultiplier = [] {
    constexpr int kTries = 100000;
    std::uint32_t multiplier = 0x9E3779B1U; // 2^32 over the golden ratio, odd
    for (int attempt = 0; attempt < kTries; ++attempt, multiplier += 2) {
        std::array<bool, 256> taken{};
        bool apart = true;
        for (const KnownKeyName& known : kKnownKeys) {
            bool& slot = taken[KeySlot(known.name, multiplier)];
            apart = apart && !slot;
            slot = true;
        }
        if (apart) {
            return multiplier;
        }
    }
    return std::uint32_t{0};
}();
static_assert(kKeySlotMultiplier != 0, "no multiplier keeps the known keys in slots of their own");

// By slot, the number of the known key in it; kNoKeySlot for an empty slot.
inline constexpr std::uint8_t kNoKeySlot = 0xFF;
inline constexpr auto kKeySlots = [] {
    std::array<std::uint8_t, 256> slots{};
    slots.fill(kNoKeySlot);
    for (std::size_t number = 0; number < kKnownKeys.size(); ++number) {
        slots[KeySlot(kKnownKeys[number].name, kKeySlotMultiplier)] =
            static_cast<std::uint8_t>(number);
    }
    return slots;
}();

// Whether two names are the same; asked only for equality, which takes less than the order
// string_view's == works out.
constexpr bool SameName(std::string_view known, std::string_view name) {
    if (known.size() != name.size()) {
        return false;
    }
    if (std::is_constant_evaluated()) {
        return known == name;
    }
    return std::memcmp(known.data(), name.data(), name.size()) == 0;
}

// The number of the key named `name` in kKnownKeys; none for a key the reader does not know.
constexpr std::optional<std::size_t> KnownKeyNumber(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    const std::uint8_t number = kKeySlots[KeySlot(name, kKeySlotMultiplier)];
    if (number == kNoKeySlot || !SameName(kKnownKeys[number].name, name)) {
        return std::nullopt;
    }
    return number;
}
static_assert(
    [] {
        for (std::size_t number = 0; number < kKnownKeys.size(); ++number) {
            if (KnownKeyNumber(kKnownKeys[number].name) != number) {
                return false;
            }
        }
        return !KnownKeyNumber("") && !KnownKeyNumber("camera") && !KnownKeyNumber("disks ");
    }(),
    "each known key found at its number, and no other name");

} // namespace nvr::plan
