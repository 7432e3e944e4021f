// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/Plan.h"

// Disk sizes as they are bought, the capacity rules, and what an array of RAID groups, hot spares
// and a reserve holds. Capacities are bytes; volumes stay in the window's KB (1024 bytes).
namespace nvr::plan {

inline constexpr std::uint64_t kBytesPerKB = 1024;
// The report's GB: 1024 x 1024 KB.
inline constexpr std::uint64_t kBytesPerGB = 1024ULL * 1024 * 1024;
// A disk maker's TB and GB.
inline constexpr std::uint64_t kBytesPerMakersTB = 1000000000000ULL;
inline constexpr std::uint64_t kBytesPerMakersGB = 1000000000ULL;
// What an operating system shows as a TiB.
inline constexpr std::uint64_t kBytesPerTiB = 1024ULL * 1024 * 1024 * 1024;

// Largest disk taken, in TB.
inline constexpr double kMaxDiskTB = 100.0;

// The reserve kept free of recordings under the disk makers' rule, unless the recorder gives its
// own: a share of the usable capacity plus a fixed amount. docs/units.md gives their sources. The
// window's rule keeps none, as the window does.
inline constexpr double kDefaultReservePercent = 0.2;
inline constexpr double kDefaultReserveGB = 5.0;

// "disk-makers", "window".
std::string_view CapacityRuleName(CapacityRule rule);
std::optional<CapacityRule> CapacityRuleFromName(std::string_view name);
// "must be disk-makers or window, not "x"".
std::string UnknownCapacityRuleText(std::string_view name);
// The units of every figure of a report under the rule, in one sentence without its full stop.
std::string UnitsText(CapacityRule rule);

// Empty when `disk` is a size: "N TB" or "N GB" (the unit in any case, the blank optional), or a
// whole number of GB in digits, from 1 GB to kMaxDiskTB; otherwise what is wrong with it.
std::string DiskSizeFault(std::string_view disk);
// Bytes of one disk of an acceptable size under the rule; 0 for any other text.
std::uint64_t DiskBytes(std::string_view disk, CapacityRule rule);
// The size as reports show it: "4 TB", "1.5 TB", "500 GB" (digits get " GB", "096022" is
// "96022 GB").
std::string DiskSizeText(std::string_view disk);
// The sizes a disk-size list offers under the rule: the window's labels, or the surveillance disk
// sizes sold today, 1 to 24 TB.
const std::vector<std::string>& DiskSizes(CapacityRule rule);

// The reserve the recorder keeps, its own or the rule's default.
double ReservePercent(const Storage& storage, CapacityRule rule);
double ReserveGB(const Storage& storage, CapacityRule rule);

// One disk alone: no layout, no second group, no hot spare.
bool SingleDisk(const Storage& storage);

// Disks of the groups plus hot spares: the bays the array takes.
int BaysOf(const Storage& storage);

// How people write the array: "4 x 8 TB, RAID 5"; "2 groups of 8 x 8 TB, RAID 6, and 1 hot
// spare".
std::string ArrayText(const Storage& storage);

struct ArrayCapacity {
    std::uint64_t diskBytes = 0;       // one disk
    std::uint64_t rawBytes = 0;        // every disk of the groups; hot spares hold nothing
    std::uint64_t usableBytes = 0;     // the groups' data disks
    std::uint64_t reserveBytes = 0;    // kept free, at most the usable bytes
    std::uint64_t recordableBytes = 0; // usable less reserve
    int bays = 0;
};

// Of storage that Validate accepts; all 0 for a layout its disks cannot form.
ArrayCapacity CapacityOf(const Storage& storage, CapacityRule rule);

double TBOf(std::uint64_t bytes);
double TiBOf(std::uint64_t bytes);

} // namespace nvr::plan
