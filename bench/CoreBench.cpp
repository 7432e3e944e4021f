// SPDX-License-Identifier: MIT
// Benchmarks of the estimation core: one channel's estimate, a whole Calculate's arithmetic and
// texts for 16 channels, and the number formatter.

#include <array>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "core/BitRateTable.h"
#include "core/ChannelVolume.h"
#include "core/NumberText.h"
#include "core/Storage.h"

namespace {

using namespace nvr::core;

// Every quality, resolution, frame rate and audio choice, against both tables: 900 estimates.
void BM_EstimateChannelEveryCombination(benchmark::State& state) {
    constexpr std::array<int, 2> kChannelCounts = {8, 16};
    for (auto _ : state) {
        for (int channels : kChannelCounts) {
            for (int quality = 0; quality < kQualityCount; ++quality) {
                for (int resolution = 0; resolution < kResolutionCount; ++resolution) {
                    for (int rate = 0; rate < kFrameRateCount; ++rate) {
                        for (bool audio : {false, true}) {
                            benchmark::DoNotOptimize(EstimateChannel(
                                channels, QualityIndex{quality}, ResolutionIndex{resolution},
                                FrameRateIndex{rate}, audio));
                        }
                    }
                }
            }
        }
    }
}
BENCHMARK(BM_EstimateChannelEveryCombination);

// What one Calculate does without a window: 16 counted channels from their list texts to the
// result texts, the totals, the capacity of a list label and the full-record time.
void BM_Chain16Channels(benchmark::State& state) {
    constexpr int kChannels = 16;
    constexpr std::array<std::wstring_view, kChannels> kRateTexts = {
        L"30", L"25", L"15", L"12", L"7",  L"6", L"3", L"2",
        L"1",  L"30", L"25", L"15", L"12", L"7", L"6", L"1"};
    std::array<std::wstring, 2 * kChannels + 5> texts;
    for (auto _ : state) {
        StorageTotals totals;
        for (int row = 0; row < kChannels; ++row) {
            const FrameRateIndex rate = FrameRateIndexFromText(
                kRateTexts[static_cast<std::size_t>(row)], FrameRateIndex{0});
            const ChannelVolume volume =
                EstimateChannel(kChannels, QualityIndex{row % kQualityCount},
                                ResolutionIndex{row % kResolutionCount}, rate, row % 2 == 0);
            AddChannel(totals, volume);
            texts[static_cast<std::size_t>(2 * row)] = FormatNumber(KBToMB(volume.KBPerHour));
            texts[static_cast<std::size_t>(2 * row + 1)] = FormatNumber(KBToGB(volume.KBPerDay));
        }
        const FullRecordTime time =
            ComputeFullRecordTime(CapacityFromLabel(L"2 TB"), totals.TotalKBPerHour);
        texts[2 * kChannels] = FormatNumber(KBToMB(totals.TotalKBPerHour));
        texts[2 * kChannels + 1] = FormatNumber(KBToGB(totals.TotalKBPerDay));
        texts[2 * kChannels + 2] = L"2 TB";
        texts[2 * kChannels + 3] = FormatHours(time.Hours);
        texts[2 * kChannels + 4] = FormatDays(time.Days);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_Chain16Channels);

// Six values the window shows: ordinary ones, exact halves that round up, zero, a wide number.
void BM_FormatNumber(benchmark::State& state) {
    constexpr std::array<double, 6> kValues = {4246.875, 478.125, 29728.125, 0.0, 99.54, 1.5e9};
    for (auto _ : state) {
        for (double value : kValues) {
            benchmark::DoNotOptimize(FormatNumber(value));
        }
    }
}
BENCHMARK(BM_FormatNumber);

} // namespace
