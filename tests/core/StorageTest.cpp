// SPDX-License-Identifier: MIT
#include "core/Storage.h"

#include <clocale>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/WideTextShown.h"

namespace {

using namespace nvr::core;

// Typed sizes count in whole GB of 1024 x 1024 KB, so each expected value below is a multiple of
// this.
constexpr DiskCapacityKB kGB = 1048576;

TEST(AddChannel, SumsHourAndDayVolumesSeparately) {
    StorageTotals totals;
    for (int i = 0; i < 8; ++i) {
        AddChannel(totals, EstimateChannel(8, QualityIndex{0}, ResolutionIndex{0},
                                           FrameRateIndex{0}, true));
    }
    // 34790400 KB an hour over eight equal channels is 4348800 KB each; the day is 24 times the
    // hour, 834969600.
    EXPECT_EQ(totals.TotalKBPerHour, 34790400.0);
    EXPECT_EQ(totals.TotalKBPerDay, 834969600.0);
    // MB divide by 1024 and GB by 1048576: 34790400 / 1024 = 33975 and 834969600 / 1048576 =
    // 796.2890625, both exact.
    EXPECT_EQ(KBToMB(totals.TotalKBPerHour), 33975.0);
    EXPECT_EQ(KBToGB(totals.TotalKBPerDay), 796.2890625);
}

TEST(AddChannel, AChannelWithoutARateAddsNothing) {
    StorageTotals totals;
    // The channel built with false contributes zero, so the totals equal the second channel alone:
    // 460800 KB an hour, 24 times that a day.
    AddChannel(totals,
               EstimateChannel(8, QualityIndex{4}, ResolutionIndex{2}, FrameRateIndex{2}, false));
    AddChannel(totals,
               EstimateChannel(8, QualityIndex{2}, ResolutionIndex{1}, FrameRateIndex{6}, true));
    EXPECT_EQ(totals.TotalKBPerHour, 460800.0);
    EXPECT_EQ(totals.TotalKBPerDay, 11059200.0);
}

// One row shape serves both the list-label and the typed-size tables; expected is in KB, 0 meaning
// no capacity.
struct LabelCase {
    std::wstring label;
    DiskCapacityKB expected;
};

// Failing rows are named through Shown, so non-ASCII characters print as escapes instead of raw
// wide characters.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << Shown(c.label);
}

// TB labels are 1000 GB each ("2 TB" = 2000 x 1048576 KB); only the exact spellings match, so a
// changed case, space or decimal comma, or a size spelled in other units, gives 0.
const std::vector<LabelCase> kListLabelCases = {
    {L"160 GB", 167772160},
    {L"250 GB", 262144000},
    {L"320 GB", 335544320},
    {L"500 GB", 524288000},
    {L"750 GB", 786432000},
    {L"1 TB", 1048576000},
    {L"1.5 TB", 1572864000},
    {L"2 TB", 2097152000},
    {L"3 TB", 3145728000},
    {L"4 TB", 4194304000},
    {L"6 TB", 6291456000},
    {L"8 TB", 8388608000},
    {L"10 TB", 10485760000ULL},
    {L"", 0},
    {L"2 tb", 0},
    {L"2TB", 0},
    {L" 2 TB", 0},
    {L"2 TB ", 0},
    {L"1,5 TB", 0},
    {L"2000 GB", 0},
    {L"160", 0},
};

class CapacityFromLabelCases : public testing::TestWithParam<LabelCase> {};

TEST_P(CapacityFromLabelCases, KnowsEveryListLabelAndNothingElse) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(CapacityFromLabel(c.label), c.expected)
        << std::string(c.label.begin(), c.label.end());
}

INSTANTIATE_TEST_SUITE_P(Cases, CapacityFromLabelCases, testing::ValuesIn(kListLabelCases));

// The leading integer is taken, with any fraction or trailing text dropped; values beyond
// 2147483647 clamp to it, so 99999999999 gives 2147483647 x 1048576 = 2251799812636672 KB, as does
// the 600-digit row.
const std::vector<LabelCase> kTypedSizeCases = {
    {L"500", 500 * kGB},
    {L"   500", 500 * kGB},
    {L"\t\n\v\f\r 42", 42 * kGB},
    {L"+7", 7 * kGB},
    {L"1.5", 1 * kGB},
    {L"750abc", 750 * kGB},
    {L"0012", 12 * kGB},
    {L"1 000", 1 * kGB},
    {L"2147483647", 2147483647ULL * kGB},
    {L"2147483648", 2147483647ULL * kGB},
    {L"99999999999", 2251799812636672ULL},
    {std::wstring(600, L'9'), 2147483647ULL * kGB},
    {L"", 0},
    {L"   ", 0},
    {L"abc", 0},
    {L"+", 0},
    {L"-", 0},
    {L"+-5", 0},
    {L"0", 0},
    {L".5", 0},
    {L"\u00a0"
     L"500",
     0},                        // no-break space is not C-locale white space
    {L"\uff15\uff10\uff10", 0}, // full-width digits are not decimal digits here
    {L"\u0665", 0},             // nor is an Arabic-Indic five
    {L"5\u00e9", 5 * kGB},
};

class CapacityFromCustomTextCases : public testing::TestWithParam<LabelCase> {};

TEST_P(CapacityFromCustomTextCases, ReadsTheLeadingIntegerAsWcstolDoes) {
    const LabelCase& c = GetParam();
    // The row's length is shown, not its text, since one row holds 600 digits.
    EXPECT_EQ(CapacityFromCustomText(c.label), c.expected) << "text of length " << c.label.size();
}

INSTANTIATE_TEST_SUITE_P(Cases, CapacityFromCustomTextCases, testing::ValuesIn(kTypedSizeCases));

// A negative size used to wrap to a capacity near 2^64 and an absurd full-record time.
TEST(CapacityFromCustomText, NegativeSizesHaveNoCapacity) {
    // Every negative text, "-0" included, yields 0; a capacity of 0 then gives a full-record time
    // of 0.
    for (const wchar_t* text : {L"-1", L"-500", L"  -2147483648", L"-99999999999", L"-0"}) {
        EXPECT_EQ(CapacityFromCustomText(text), 0u) << "negative text";
    }
    const FullRecordTime time = ComputeFullRecordTime(CapacityFromCustomText(L"-1"), 34790400.0);
    EXPECT_EQ(time.Hours, 0.0);
    EXPECT_EQ(time.Days, 0.0);
}

TEST(CapacityFromCustomText, DoesNotDependOnTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    // Locales the system lacks are skipped; the saved name restores the process locale afterwards.
    for (const char* name : {"C.UTF-8", "de_DE.UTF-8", "ar_EG.UTF-8", ""}) {
        if (std::setlocale(LC_ALL, name) == nullptr) {
            continue;
        }
        EXPECT_EQ(CapacityFromCustomText(L" 1500"), 1500 * kGB) << name;
        // The ideographic space stays non-white space whichever locale is set.
        EXPECT_EQ(CapacityFromCustomText(L"\u3000"
                                         L"5"),
                  0u)
            << name;
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ComputeFullRecordTime, WorkedExampleEightChannelsOnTwoTerabytes) {
    // "2 TB" is 2097152000 KB = 2048000 MB; 34790400 KB an hour is 33975 MB, so 60.28 hours and
    // 2.51 days, the texts the number-format cases expect.
    const FullRecordTime time = ComputeFullRecordTime(CapacityFromLabel(L"2 TB"), 34790400.0);
    EXPECT_EQ(time.Hours, 2048000.0 / 33975.0);
    EXPECT_DOUBLE_EQ(time.Hours, 60.27961736571008);
    EXPECT_DOUBLE_EQ(time.Days, 2.5116507235712535);
}

TEST(ComputeFullRecordTime, Cases) {
    struct Case {
        DiskCapacityKB capacity;
        double totalKBPerHour;
        double hours;
        double days;
    };
    // "160 GB" is 163840 MB at 1800 MB an hour, about 91.02 hours; a zero rate gives 0, not
    // infinity.
    const Case cases[] = {
        {CapacityFromLabel(L"160 GB"), 1843200.0, 163840.0 / 1800.0, 163840.0 / 1800.0 / 24.0},
        {CapacityFromCustomText(L"500"), 34790400.0, 512000.0 / 33975.0, 512000.0 / 33975.0 / 24},
        {CapacityFromCustomText(L"1.5"), 34790400.0, 1024.0 / 33975.0, 1024.0 / 33975.0 / 24},
        {CapacityFromLabel(L"10 TB"), 0.0, 0.0, 0.0},
        {0, 0.0, 0.0, 0.0},
        {0, 34790400.0, 0.0, 0.0},
        // Whole MB only: a capacity that is not a whole number of MB loses the remainder.
        {1023, 1024.0, 0.0, 0.0},
        {2047, 1024.0, 1.0, 1.0 / 24.0},
    };
    for (const Case& c : cases) {
        const FullRecordTime time = ComputeFullRecordTime(c.capacity, c.totalKBPerHour);
        EXPECT_EQ(time.Hours, c.hours) << c.capacity << " KB at " << c.totalKBPerHour;
        EXPECT_EQ(time.Days, c.days) << c.capacity << " KB at " << c.totalKBPerHour;
    }
    EXPECT_NEAR(ComputeFullRecordTime(CapacityFromLabel(L"160 GB"), 1843200.0).Hours, 91.0222,
                1e-4);
}

TEST(ComputeFullRecordTime, LargestCustomSizeStaysFinite) {
    // The clamped 2251799812636672 KB is 2199023254528 MB, at 450 MB an hour.
    const FullRecordTime time =
        ComputeFullRecordTime(CapacityFromCustomText(L"99999999999"), 460800.0);
    EXPECT_EQ(time.Hours, 2199023254528.0 / 450.0);
}

// Every factor is a power of two, so 4348800 / 1024 = 4246.875 compares exactly.
TEST(DisplayScaling, IsExactPowerOfTwoScaling) {
    EXPECT_EQ(KBToMB(1024.0), 1.0);
    EXPECT_EQ(KBToMB(4348800.0), 4246.875);
    EXPECT_EQ(KBToGB(1048576.0), 1.0);
    EXPECT_EQ(KBToGB(104371200.0), 99.53613281250);
    EXPECT_EQ(KBToMB(0.0), 0.0);
}

} // namespace
