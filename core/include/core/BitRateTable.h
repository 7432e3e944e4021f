// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace nvr::core {

// Indices into the bit-rate tables, one type each so that arguments given in the wrong order do
// not compile. Made from a list position with QualityIndex{n}; read with static_cast<int>.
enum class QualityIndex : int {};    // 0 "Highest" .. 4 "Lowest"
enum class ResolutionIndex : int {}; // 0 "1920x1080", 1 "1280x720", 2 "640x352", 3 "640x480",
                                     // 4 "704x480"
enum class FrameRateIndex : int {};  // 0..8 for 30, 25, 15, 12, 7, 6, 3, 2 and 1 frames per second

inline constexpr int kQualityCount = 5;
inline constexpr int kResolutionCount = 5;
inline constexpr int kFrameRateCount = 9;

// The resolutions and qualities as the window's lists show them, each at the position of its
// index; the calculator window and nvr-estimate both take them from here.
inline constexpr std::array<std::wstring_view, kResolutionCount> ResolutionTexts = {
    L"1920x1080", L"1280x720", L"640x352", L"640x480", L"704x480"};
inline constexpr std::array<std::wstring_view, kQualityCount> QualityTexts = {
    L"Highest", L"High", L"Standard", L"Low", L"Lowest"};

// Nominal video bit rates in kbit/s, indexed [quality][resolution][frame rate]; 0 marks a
// combination that is not supported.
using BitRateTable =
    std::array<std::array<std::array<double, kFrameRateCount>, kResolutionCount>, kQualityCount>;

extern const BitRateTable BitRatesUpTo8Channels;
extern const BitRateTable BitRatesOver8Channels;

// The table for a recorder run with this many channels: the larger-count table above 8.
const BitRateTable& SelectBitRateTable(int channelCount);

// The table entry for these settings. Indices outside their ranges give 0, the same as an
// unsupported combination, so no caller can read outside a table.
double BitRateKbps(int channelCount, QualityIndex quality, ResolutionIndex resolution,
                   FrameRateIndex frameRate);

// Whether a resolution offers this frame rate: the one place that decides which rates the
// window's frame-rate lists hold. A rate is offered when both tables have it at every quality, so
// no choice the window offers leads to a setting without a rate. Out of range gives false.
bool IsFrameRateOffered(ResolutionIndex resolution, FrameRateIndex frameRate);

} // namespace nvr::core
