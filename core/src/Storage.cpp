// SPDX-License-Identifier: MIT
#include "core/Storage.h"

#include <cstdint>
#include <limits>

namespace nvr::core {

namespace {

constexpr double kMBPerKB = 0.0009765625;
constexpr double kGBPerKB = 9.5367431640625e-07;

// The white space that wcstol skips in the C locale.
constexpr bool IsCLocaleSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

// The leading base-10 integer as wcstol reads it, clamped to the signed 32-bit range. Written
// out rather than calling wcstol so that the result depends neither on the locale nor on the
// width of long.
std::int64_t LeadingInteger32(std::wstring_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsCLocaleSpace(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == L'+' || text[pos] == L'-')) {
        negative = text[pos] == L'-';
        ++pos;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::int64_t limit = negative ? -kMin : kMax;
    std::int64_t magnitude = 0;
    for (; pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9'; ++pos) {
        // Saturate once past the limit; the remaining digits cannot bring it back.
        if (magnitude <= limit) {
            magnitude = magnitude * 10 + (text[pos] - L'0');
        }
    }
    if (magnitude > limit) {
        magnitude = limit;
    }
    return negative ? -magnitude : magnitude;
}

} // namespace

void AddChannel(StorageTotals& totals, const ChannelVolume& volume) {
    totals.TotalKBPerHour += volume.KBPerHour;
    totals.TotalKBPerDay += volume.KBPerDay;
}

DiskCapacityKB CapacityFromLabel(std::wstring_view label) {
    for (const DiskSizeLabel& entry : DiskSizeLabels) {
        if (label == entry.text) {
            return entry.capacity;
        }
    }
    return 0;
}

DiskCapacityKB CapacityFromCustomText(std::wstring_view text) {
    const std::int64_t gigabytes = LeadingInteger32(text);
    // A negative size would wrap to a capacity near 2^64 and an absurd full-record time.
    if (gigabytes <= 0) {
        return 0;
    }
    return static_cast<DiskCapacityKB>(gigabytes) * KBPerGB;
}

FullRecordTime ComputeFullRecordTime(DiskCapacityKB capacity, double totalKBPerHour) {
    FullRecordTime time;
    if (totalKBPerHour == 0.0) {
        return time;
    }
    const DiskCapacityKB wholeMB = capacity >> 10;
    const double mbPerHour = totalKBPerHour * kMBPerKB;
    time.Hours = static_cast<double>(wholeMB) / mbPerHour;
    time.Days = time.Hours / 24.0;
    return time;
}

double KBToMB(double kb) {
    return kb * kMBPerKB;
}

double KBToGB(double kb) {
    return kb * kGBPerKB;
}

} // namespace nvr::core
