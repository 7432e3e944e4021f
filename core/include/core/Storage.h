// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/ChannelVolume.h"

namespace nvr::core {

// Sums over the counted channels, in KB.
struct StorageTotals {
    double TotalKBPerHour = 0.0;
    double TotalKBPerDay = 0.0;
};

using DiskCapacityKB = std::uint64_t;

inline constexpr DiskCapacityKB KBPerGB = 1048576;

struct DiskSizeLabel {
    std::wstring_view text;
    DiskCapacityKB capacity;
};

// The labels of the window's disk-size list, in its order, with the capacity each stands for; a
// TB label counts 1000 GB.
inline constexpr std::array<DiskSizeLabel, 13> DiskSizeLabels = {{
    {L"160 GB", 160 * KBPerGB},
    {L"250 GB", 250 * KBPerGB},
    {L"320 GB", 320 * KBPerGB},
    {L"500 GB", 500 * KBPerGB},
    {L"750 GB", 750 * KBPerGB},
    {L"1 TB", 1000 * KBPerGB},
    {L"1.5 TB", 1500 * KBPerGB},
    {L"2 TB", 2000 * KBPerGB},
    {L"3 TB", 3000 * KBPerGB},
    {L"4 TB", 4000 * KBPerGB},
    {L"6 TB", 6000 * KBPerGB},
    {L"8 TB", 8000 * KBPerGB},
    {L"10 TB", 10000 * KBPerGB},
}};

// Time until the disk is full.
struct FullRecordTime {
    double Hours = 0.0;
    double Days = 0.0;
};

void AddChannel(StorageTotals& totals, const ChannelVolume& volume);

// The capacity of one of DiskSizeLabels, by its exact text; 0 for any other text.
DiskCapacityKB CapacityFromLabel(std::wstring_view label);

// Capacity of a typed number of gigabytes: the leading integer, read the way wcstol reads it in
// the C locale and clamped to 32 bits. A negative number gives 0.
DiskCapacityKB CapacityFromCustomText(std::wstring_view text);

FullRecordTime ComputeFullRecordTime(DiskCapacityKB capacity, double totalKBPerHour);

double KBToMB(double kb);
double KBToGB(double kb);

} // namespace nvr::core
