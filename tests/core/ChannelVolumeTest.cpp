// SPDX-License-Identifier: MIT
#include "core/ChannelVolume.h"

#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/core/WideTextShown.h"

namespace {

using namespace nvr::core;

// what names the test; kbPerHour and kbPerDay are the exact expected volumes.
struct VolumeCase {
    const char* what;
    int channels;
    int quality;
    int resolution;
    int frameRate;
    bool audio;
    double kbPerHour;
    double kbPerDay;
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.what;
}

class EstimateChannelCases : public testing::TestWithParam<VolumeCase> {};

TEST_P(EstimateChannelCases, GivesExactVolumes) {
    const VolumeCase& c = GetParam();
    const ChannelVolume v =
        EstimateChannel(c.channels, QualityIndex{c.quality}, ResolutionIndex{c.resolution},
                        FrameRateIndex{c.frameRate}, c.audio);
    // Exact double comparison works because the volumes are whole numbers well within double
    // precision.
    EXPECT_EQ(v.KBPerHour, c.kbPerHour);
    EXPECT_EQ(v.KBPerDay, c.kbPerDay);
}

// Top8NoAudio: 450 x 9600 kbps = 4320000 KB per hour and 24 times that per day; audio adds 28800
// per hour; 16 channels give 450 x 6200 + 28800 = 2818800.
INSTANTIATE_TEST_SUITE_P(
    Cases, EstimateChannelCases,
    testing::Values(VolumeCase{"Top8NoAudio", 8, 0, 0, 0, false, 4320000, 103680000},
                    VolumeCase{"Top8Audio", 8, 0, 0, 0, true, 4348800, 104371200},
                    VolumeCase{"Top4Audio", 4, 0, 0, 0, true, 4348800, 104371200},
                    VolumeCase{"Top16Audio", 16, 0, 0, 0, true, 2818800, 67651200},
                    VolumeCase{"Lowest640x352At15NoAudio", 8, 4, 2, 2, false, 460800, 11059200},
                    VolumeCase{"Lowest640x352At15Audio", 16, 4, 2, 2, true, 489600, 11750400},
                    VolumeCase{"UnsupportedIgnoresAudio", 8, 2, 1, 6, true, 0, 0},
                    VolumeCase{"UnsupportedNoAudio", 16, 2, 1, 7, false, 0, 0},
                    VolumeCase{"720pAt1", 8, 3, 1, 8, false, 540000, 12960000},
                    VolumeCase{"OutOfRangeIsNoData", 8, 7, 0, 0, true, 0, 0}),
    [](const testing::TestParamInfo<VolumeCase>& row) { return std::string(row.param.what); });

// 450 is 3600 seconds over 8 bits per byte; the lowest supported rate, 1024 kbps, gives the 460800
// floor.
TEST(EstimateChannel, EverySupportedVolumeIs450TimesTheRatePlusAudio) {
    for (int channels : {4, 8, 16}) {
        for (int q = 0; q < kQualityCount; ++q) {
            for (int r = 0; r < kResolutionCount; ++r) {
                for (int f = 0; f < kFrameRateCount; ++f) {
                    const double rate = BitRateKbps(channels, QualityIndex{q}, ResolutionIndex{r},
                                                    FrameRateIndex{f});
                    for (bool audio : {false, true}) {
                        const ChannelVolume v =
                            EstimateChannel(channels, QualityIndex{q}, ResolutionIndex{r},
                                            FrameRateIndex{f}, audio);
                        const double expected =
                            rate == 0.0 ? 0.0 : 450.0 * rate + (audio ? AudioKBPerHour : 0);
                        // ASSERT stops at the first mismatch rather than reporting thousands from
                        // the sweep.
                        ASSERT_EQ(v.KBPerHour, expected) << channels << q << r << f << audio;
                        ASSERT_EQ(v.KBPerDay, 24.0 * expected);
                        if (rate != 0.0) {
                            ASSERT_GE(v.KBPerHour, 460800.0);
                        }
                    }
                }
            }
        }
    }
}

struct TextCase {
    std::wstring text;
    int fallback;
    int expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << Shown(c.text) << ", fallback " << c.fallback;
}

class FrameRateIndexFromTextCases : public testing::TestWithParam<TextCase> {};

// Only an exact whole-text match of the nine frame-rate texts gives an index; anything else
// returns the fallback unchanged.
TEST_P(FrameRateIndexFromTextCases, MatchesWholeTextsExactlyOrKeepsTheFallback) {
    const TextCase& c = GetParam();
    EXPECT_EQ(static_cast<int>(FrameRateIndexFromText(c.text, FrameRateIndex{c.fallback})),
              c.expected)
        << "text of length " << c.text.size() << ", fallback " << c.fallback;
}

// Spaces, a leading zero, a decimal point, letters and non-ASCII digits are all rejected; a match
// ignores even an out-of-range fallback such as -7.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRateIndexFromTextCases,
    testing::Values(TextCase{L"30", 5, 0}, TextCase{L"25", 0, 1}, TextCase{L"15", 0, 2},
                    TextCase{L"12", 0, 3}, TextCase{L"7", 0, 4}, TextCase{L"6", 0, 5},
                    TextCase{L"3", 0, 6}, TextCase{L"2", 0, 7}, TextCase{L"1", 6, 8},
                    TextCase{L"30", 8, 0}, TextCase{L"", 2, 2}, TextCase{L" 30", 2, 2},
                    TextCase{L"30.0", 2, 2}, TextCase{L"30 ", 2, 2}, TextCase{L"030", 2, 2},
                    TextCase{L"3O", 2, 2}, TextCase{L"300", 2, 2},
                    TextCase{L"\u0663", 4, 4}, // Arabic-Indic three is no "3"
                    TextCase{L"1", -7, 8},
                    TextCase{L"x", 42, 42})); // a bad fallback stands as given

TEST(FrameRateIndexFromText, ComparesTheWholeViewNotUpToANul) {
    // The view holds two characters, so it must not be cut at the NUL to match "3".
    const std::wstring withNul(L"3\0", 2);
    EXPECT_EQ(static_cast<int>(FrameRateIndexFromText(withNul, FrameRateIndex{1})), 1);
}

} // namespace
