// SPDX-License-Identifier: MIT
#include "core/BitRateTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace nvr::core;

// Pairs a table with the name that the name generator at the instantiation turns into each
// parameterised test's suffix.
struct NamedTable {
    const char* name;
    const BitRateTable* table;
};

// Each invariant test below runs once per entry, so adding a table here subjects it to every check
// in BitRateTableInvariants.
const NamedTable kTables[] = {{"UpTo8Channels", &BitRatesUpTo8Channels},
                              {"Over8Channels", &BitRatesOver8Channels}};

// A table's rates of quality q at resolution r, both counted from 0 as the loops below count them
// (from 0 up to the counts, never below).
const std::array<double, kFrameRateCount>& RatesOf(const BitRateTable& table, int q, int r) {
    return table[static_cast<std::size_t>(q)][static_cast<std::size_t>(r)];
}

// Indices are not checked here; every caller keeps q, r and f within 0 and the counts.
double RateOf(const BitRateTable& table, int q, int r, int f) {
    return RatesOf(table, q, r)[static_cast<std::size_t>(f)];
}

// Resolution indices 1, 3 and 4 with frame-rate indices 6 and 7 are the cells a table holds as 0:
// six cells per quality, so 30 across the five qualities that the zero-count test expects.
bool IsUnsupportedCell(int resolution, int frameRate) {
    const bool shortListResolution = resolution == 1 || resolution == 3 || resolution == 4;
    const bool rateLeftOut = frameRate == 6 || frameRate == 7; // 3 and 2 fps
    return shortListResolution && rateLeftOut;
}

// Table() dereferences the parameter's pointer, so each test reads the same table it was
// instantiated with.
class BitRateTableInvariants : public testing::TestWithParam<NamedTable> {
protected:
    const BitRateTable& Table() const { return *GetParam().table; }
};

TEST_P(BitRateTableInvariants, ZeroExactlyWhereTheShortFrameRateListLeavesRatesOut) {
    int zeros = 0;
    for (int q = 0; q < kQualityCount; ++q) {
        for (int r = 0; r < kResolutionCount; ++r) {
            for (int f = 0; f < kFrameRateCount; ++f) {
                const double rate = RateOf(Table(), q, r, f);
                // Comparing two bools fails both for a 0 in a supported cell and for a nonzero
                // rate in a left-out cell.
                EXPECT_EQ(rate == 0.0, IsUnsupportedCell(r, f))
                    << "quality " << q << " resolution " << r << " frame rate " << f;
                zeros += rate == 0.0 ? 1 : 0;
            }
        }
    }
    // Pins the total, so a new left-out pattern needs IsUnsupportedCell and this count changed
    // together.
    EXPECT_EQ(zeros, 30);
}

TEST_P(BitRateTableInvariants, EverySupportedRateIsAWholeNumberWithinRange) {
    for (int q = 0; q < kQualityCount; ++q) {
        for (int r = 0; r < kResolutionCount; ++r) {
            for (int f = 0; f < kFrameRateCount; ++f) {
                const double rate = RateOf(Table(), q, r, f);
                if (rate == 0.0) {
                    continue;
                }
                EXPECT_GE(rate, 1024.0) << q << "/" << r << "/" << f;
                EXPECT_LE(rate, 9600.0) << q << "/" << r << "/" << f;
                // The round trip through long drops any fraction, so 1644.5 would come back as
                // 1644 and fail.
                EXPECT_EQ(rate, static_cast<double>(static_cast<long>(rate)));
            }
        }
    }
}

TEST_P(BitRateTableInvariants, RatesNeverIncreaseAsTheFrameRateFalls) {
    for (int q = 0; q < kQualityCount; ++q) {
        for (int r = 0; r < kResolutionCount; ++r) {
            // Index 0 is never a left-out cell, so it is a real rate to start the comparison from.
            double previous = RateOf(Table(), q, r, 0);
            for (int f = 1; f < kFrameRateCount; ++f) {
                const double rate = RateOf(Table(), q, r, f);
                // A skipped 0 leaves previous unchanged, so for the short-list resolutions
                // frame-rate index 8 is compared against index 5 across the gap.
                if (rate == 0.0) {
                    continue;
                }
                EXPECT_LE(rate, previous) << "quality " << q << " resolution " << r << " at " << f;
                previous = rate;
            }
        }
    }
}

// Compares the whole row of frame rates at each quality against quality 0, so one differing cell
// fails the row.
TEST_P(BitRateTableInvariants, RatesAt1280x720And640x480DoNotDependOnQuality) {
    for (int r : {1, 3}) {
        for (int q = 1; q < kQualityCount; ++q) {
            EXPECT_EQ(RatesOf(Table(), q, r), RatesOf(Table(), 0, r))
                << "quality " << q << " resolution " << r;
        }
    }
}

// The generator returns the table's name, giving test names that end in UpTo8Channels or
// Over8Channels.
INSTANTIATE_TEST_SUITE_P(BothTables, BitRateTableInvariants, testing::ValuesIn(kTables),
                         [](const testing::TestParamInfo<NamedTable>& row) {
                             return std::string(row.param.name);
                         });

// Resolution 0 must differ in at least one frame rate at every quality; every other resolution
// must match in full.
TEST(BitRateTables, DifferOnlyAt1920x1080) {
    for (int q = 0; q < kQualityCount; ++q) {
        for (int r = 1; r < kResolutionCount; ++r) {
            EXPECT_EQ(RatesOf(BitRatesUpTo8Channels, q, r), RatesOf(BitRatesOver8Channels, q, r))
                << "quality " << q << " resolution " << r;
        }
        EXPECT_NE(RatesOf(BitRatesUpTo8Channels, q, 0), RatesOf(BitRatesOver8Channels, q, 0))
            << "quality " << q;
    }
}

// Plain and position-weighted sums over the published tables, flat order 45q + 9r + f, positions
// counted from 1. A slip in a single value changes at least one of them, and two swapped values
// change the weighted one.
struct Fingerprint {
    // Labels the case through PrintTo and the name generator.
    const char* name;
    const BitRateTable* table;
    // Expected plain sum of all cells.
    double sum;
    // Expected sum of each cell times its 1-based flat position.
    double weightedSum;
};

void PrintTo(const Fingerprint& fp, std::ostream* os) {
    *os << fp.name;
}

// Where the table departs from its fingerprint. One differing value, by d at position p, moves
// the sum by d and the weighted sum by d * p, so p names the cell and the published value is the
// table's less d. Anything else is more than one value.
std::string WhereItDiffers(const BitRateTable& table, double sumOff, double weightedOff) {
    constexpr int kCells = kQualityCount * kResolutionCount * kFrameRateCount;
    // Example: the cell at flat index 47 (q 1, r 0, f 2) holding 10 more than published gives
    // sumOff 10 and weightedOff 480, so position 48.
    const double position = sumOff != 0.0 ? weightedOff / sumOff : 0.0;
    // A zero sumOff (values swapped, or offsets that cancel), a fractional position or one outside
    // 1 to kCells cannot come from a single changed value.
    if (sumOff == 0.0 || position != std::trunc(position) || position < 1 || position > kCells) {
        return "more than one value differs (or two are swapped)";
    }
    // Undoes 45q + 9r + f: for flat 47, q = 47 / 45 = 1, r = 47 / 9 % 5 = 0, f = 47 % 9 = 2.
    const int flat = static_cast<int>(position) - 1;
    const int q = flat / (kResolutionCount * kFrameRateCount);
    const int r = flat / kFrameRateCount % kResolutionCount;
    const int f = flat % kFrameRateCount;
    const double value = RateOf(table, q, r, f);
    std::ostringstream out;
    out << "quality " << q << ", resolution " << r << ", frame rate " << f << " holds " << value
        << " where " << value - sumOff << " is published";
    return out.str();
}

class PublishedValues : public testing::TestWithParam<Fingerprint> {};

TEST_P(PublishedValues, MatchTheTablesFingerprint) {
    const Fingerprint& fp = GetParam();
    double sum = 0;
    double weighted = 0;
    int position = 1;
    // Range-for walks quality, then resolution, then frame rate, the same flat order the
    // fingerprint and WhereItDiffers use.
    for (const auto& byResolution : *fp.table) {
        for (const auto& byFrameRate : byResolution) {
            for (double rate : byFrameRate) {
                sum += rate;
                weighted += rate * position++;
            }
        }
    }
    // Built before both checks so either failure carries the location; when both sums match the
    // text is never shown.
    const std::string where = WhereItDiffers(*fp.table, sum - fp.sum, weighted - fp.weightedSum);
    // Exact comparison holds because the cells are whole numbers and the sums stay far below 2^53.
    EXPECT_EQ(sum, fp.sum) << where;
    EXPECT_EQ(weighted, fp.weightedSum) << where;
}

INSTANTIATE_TEST_SUITE_P(
    BothTables, PublishedValues,
    testing::Values(Fingerprint{"UpTo8Channels", &BitRatesUpTo8Channels, 386928, 38124472},
                    Fingerprint{"Over8Channels", &BitRatesOver8Channels, 324349, 33260757}),
    [](const testing::TestParamInfo<Fingerprint>& row) { return std::string(row.param.name); });

// Checks both sides of the boundary: 8 still takes the up-to-8 table, 9 the other.
TEST(SelectBitRateTable, OnlyAChannelCountAboveEightTakesTheLargerCountTable) {
    EXPECT_EQ(&SelectBitRateTable(4), &BitRatesUpTo8Channels);
    EXPECT_EQ(&SelectBitRateTable(8), &BitRatesUpTo8Channels);
    EXPECT_EQ(&SelectBitRateTable(9), &BitRatesOver8Channels);
    EXPECT_EQ(&SelectBitRateTable(16), &BitRatesOver8Channels);
}

struct LookupCase {
    int channels;
    int quality;
    int resolution;
    int frameRate;
    // The kbps the lookup must return, 0 where the cell is left out.
    double expected;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.channels << " channels, quality " << c.quality << ", resolution " << c.resolution
        << ", frame rate " << c.frameRate;
}

void PrintTo(const NamedTable& t, std::ostream* os) {
    *os << t.name;
}

class BitRateKbpsLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(BitRateKbpsLookup, GivesTheTableEntry) {
    const LookupCase& c = GetParam();
    // The index wrappers are built straight from the ints, so out-of-range values reach
    // BitRateKbps unchanged.
    EXPECT_EQ(BitRateKbps(c.channels, QualityIndex{c.quality}, ResolutionIndex{c.resolution},
                          FrameRateIndex{c.frameRate}),
              c.expected);
}

// 16 channels at 1920x1080 give 6200 where 4 and 8 give 9600, while the 704x480 case gives the
// same rate for 16 channels as the shared tables.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitRateKbpsLookup,
    testing::Values(LookupCase{4, 0, 0, 0, 9600}, // Highest 1920x1080 30 fps
                    LookupCase{8, 0, 0, 0, 9600}, LookupCase{16, 0, 0, 0, 6200},
                    LookupCase{8, 0, 0, 1, 9600},  // the largest rate, at 25 fps too
                    LookupCase{8, 1, 0, 7, 1645},  // High 1920x1080 2 fps
                    LookupCase{16, 1, 0, 7, 1024}, //
                    LookupCase{4, 2, 1, 6, 0},     // Standard 1280x720 3 fps: no rate
                    LookupCase{16, 2, 1, 7, 0},    // ... 2 fps
                    LookupCase{8, 2, 1, 8, 1200},  // ... 1 fps
                    LookupCase{4, 4, 2, 6, 1024},  // 640x352 is supported at 3 fps
                    LookupCase{16, 3, 2, 7, 1024}, // ... and 2 fps
                    LookupCase{4, 4, 4, 2, 1024},  // Lowest 704x480 15 fps
                    LookupCase{16, 0, 4, 2, 1312}, // non-1080p rates ignore the channel count
                    LookupCase{4, 4, 0, 8, 1024},  // Lowest 1920x1080 1 fps, small count
                    LookupCase{16, 4, 0, 0, 1800}));

// The frame rates each resolution's list offers: all nine, except that 1280x720, 640x480 and
// 704x480 leave out 3 and 2 frames per second.
struct OfferCase {
    const char* name;
    int resolution;
    // An empty list means no frame rate is offered at that resolution.
    std::vector<int> offered; // FrameRateIndex values
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameRatesOffered : public testing::TestWithParam<OfferCase> {};

TEST_P(FrameRatesOffered, AreExactlyTheListedOnes) {
    const OfferCase& c = GetParam();
    // Runs from -1 to kFrameRateCount inclusive, one past each end, so out-of-range frame-rate
    // indices must also be refused.
    for (int f = -1; f <= kFrameRateCount; ++f) {
        const bool listed = std::find(c.offered.begin(), c.offered.end(), f) != c.offered.end();
        EXPECT_EQ(IsFrameRateOffered(ResolutionIndex{c.resolution}, FrameRateIndex{f}), listed)
            << "frame rate index " << f;
    }
}

const std::vector<int> kEveryRate = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// Indices 6 and 7, the 3 and 2 fps entries, are the ones left out.
const std::vector<int> kWithout3And2 = {0, 1, 2, 3, 4, 5, 8};

INSTANTIATE_TEST_SUITE_P(
    ByResolution, FrameRatesOffered,
    testing::Values(OfferCase{"r1920x1080", 0, kEveryRate},
                    OfferCase{"r1280x720", 1, kWithout3And2}, OfferCase{"r640x352", 2, kEveryRate},
                    OfferCase{"r640x480", 3, kWithout3And2},
                    OfferCase{"r704x480", 4, kWithout3And2}, OfferCase{"BelowRange", -1, {}},
                    OfferCase{"AboveRange", 5, {}}),
    [](const testing::TestParamInfo<OfferCase>& row) { return std::string(row.param.name); });

// Out-of-range indices of each kind, below and above, must give 0.0, the same answer as a left-out
// cell.
TEST(BitRateKbps, RejectsIndicesOutsideTheirRangesAsNoRate) {
    // INT_MIN is written as -2147483647 - 1 because 2147483648 alone does not fit in an int.
    const std::vector<LookupCase> outside = {
        {8, -1, 0, 0, 0}, {8, 5, 0, 0, 0}, {8, 0, -1, 0, 0},       {8, 0, 5, 0, 0},
        {8, 0, 0, -1, 0}, {8, 0, 0, 9, 0}, {16, 1000000, 0, 0, 0}, {16, 0, 0, -2147483647 - 1, 0},
    };
    for (const LookupCase& c : outside) {
        EXPECT_EQ(BitRateKbps(c.channels, QualityIndex{c.quality}, ResolutionIndex{c.resolution},
                              FrameRateIndex{c.frameRate}),
                  0.0)
            << c.quality << "/" << c.resolution << "/" << c.frameRate;
    }
}

} // namespace
