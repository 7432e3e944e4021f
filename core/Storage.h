#pragma once

#include <cstdint>
#include <string_view>

#include "core/ChannelVolume.h"

// Sums over the counted channels, in KB.
struct StorageTotals {
    double TotalKBPerHour = 0.0;
    double TotalKBPerDay = 0.0;
};

using DiskCapacityKB = std::uint64_t;

// Time until the disk is full.
struct FullRecordTime {
    double Hours = 0.0;
    double Days = 0.0;
};

void AddChannel(StorageTotals& totals, const ChannelVolume& volume);

// Capacity of one of the disk-size list's labels ("160 GB" .. "10 TB"); 0 for any other text.
DiskCapacityKB CapacityFromLabel(std::wstring_view label);

// Capacity of a typed number of gigabytes: the leading integer, read the way wcstol reads it in
// the C locale and clamped to 32 bits. A negative number gives 0.
DiskCapacityKB CapacityFromCustomText(std::wstring_view text);

FullRecordTime ComputeFullRecordTime(DiskCapacityKB capacity, double totalKBPerHour);

double KBToMB(double kb);
double KBToGB(double kb);
