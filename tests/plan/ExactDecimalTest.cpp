// SPDX-License-Identifier: MIT
// Exact decimal arithmetic: a double stands for the decimal it was written as, and a sum of
// products of such decimals is rounded up to a whole number without any rounding on the way.

#include "plan/ExactDecimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using nvr::plan::CeilOfSum;
using nvr::plan::Decimal;
using nvr::plan::DecimalOf;

struct DecimalCase {
    std::string name;
    double value;
    Decimal expected;
};

void PrintTo(const DecimalCase& c, std::ostream* out) {
    *out << c.name;
}

class DecimalOfDouble : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalOfDouble, IsTheDecimalItWasWrittenAs) {
    const DecimalCase& c = GetParam();
    const Decimal decimal = DecimalOf(c.value);
    EXPECT_EQ(decimal.significand, c.expected.significand);
    EXPECT_EQ(decimal.exponent, c.expected.exponent);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DecimalOfDouble,
    testing::Values(
        DecimalCase{"HoursWithTwoDecimals", 4.44, {444, -2}},
        DecimalCase{"WholeDay", 24.0, {24, 0}}, DecimalCase{"Tenth", 0.1, {1, -1}},
        DecimalCase{"KBAnHour", 460800.0, {4608, 2}}, DecimalCase{"Century", 36500.0, {365, 2}},
        DecimalCase{"SeventeenDigits", 1.2345678901234567, {12345678901234567, -16}},
        DecimalCase{"Tiny", 1e-300, {1, -300}}, DecimalCase{"QuarterHour", 0.25, {25, -2}},
        DecimalCase{"PowerOfTwoBelowOne", 0.0009765625, {9765625, -10}},
        DecimalCase{"ThousandTwentyFourDays", 1024.0, {1024, 0}},
        DecimalCase{"BytesAnHour", 471859200.0, {4718592, 2}},
        // 7 days and a 10 % margin: 7 x 1.1 is the double just above 7.7.
        DecimalCase{"MarginDays", 7.0 * 1.1, {7700000000000001, -15}},
        DecimalCase{"SumOfTenths", 0.1 + 0.2, {30000000000000004, -17}},
        DecimalCase{"NineteenPlaces", 1.2345678901234567e-3, {12345678901234567, -19}},
        DecimalCase{"TwentyPlaces", 1.2345678901234567e-4, {12345678901234567, -20}},
        DecimalCase{"LargestWholeOfTheFraction", 9007199254740991.0, {9007199254740991, 0}},
        DecimalCase{"TwoToTheFiftyThird", 9007199254740992.0, {9007199254740992, 0}},
        // The double nearest 10^23 is 99 999 999 999 999 991 611 392.
        DecimalCase{"WholeWithAShorterDecimal", 1e23, {1, 23}},
        DecimalCase{"Subnormal", 5e-324, {5, -324}},
        DecimalCase{"Largest", std::numeric_limits<double>::max(), {17976931348623157, 292}},
        DecimalCase{"Zero", 0.0, {0, 0}}, DecimalCase{"MinusZero", -0.0, {0, 0}},
        DecimalCase{"Negative", -4.44, {0, 0}},
        DecimalCase{"Infinite", std::numeric_limits<double>::infinity(), {0, 0}},
        DecimalCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), {0, 0}}),
    [](const testing::TestParamInfo<DecimalCase>& row) { return row.param.name; });

struct SumCase {
    std::string name;
    std::vector<std::pair<double, double>> terms;
    double factor;
    std::uint64_t expected;
};

void PrintTo(const SumCase& c, std::ostream* out) {
    *out << c.name;
}

class CeilingOfASum : public testing::TestWithParam<SumCase> {};

TEST_P(CeilingOfASum, IsExact) {
    const SumCase& c = GetParam();
    std::vector<std::pair<Decimal, Decimal>> terms;
    for (const auto& [first, second] : c.terms) {
        terms.emplace_back(DecimalOf(first), DecimalOf(second));
    }
    EXPECT_EQ(CeilOfSum(terms, DecimalOf(c.factor)), c.expected);
}

// 460 800 x 4.44 x 1024 = 460 800 x 444 x 1024 / 100 = 2 095 054 848 exactly; a double's product
// is 2 095 054 848.0000002 and rounds up to one KB more.
INSTANTIATE_TEST_SUITE_P(
    Sums, CeilingOfASum,
    testing::Values(
        SumCase{"DecimalHoursComeOutWhole", {{460800.0, 4.44}}, 1024.0, 2095054848},
        SumCase{"TwoCamerasComeOutWhole", {{460800.0, 4.44}, {460800.0, 4.44}}, 512.0, 2095054848},
        SumCase{"AFractionRoundsUp", {{1.0, 0.1}}, 3.0, 1},
        SumCase{"HalvesMakeAWhole", {{1.0, 0.5}, {1.0, 0.5}}, 1.0, 1},
        // 1 + 10^-300 is above 1, however little.
        SumCase{"ATinyPartRoundsUp", {{1.0, 1.0}, {1.0, 1e-300}}, 1.0, 2},
        // 1234567890123456^2 = 1 524 157 875 323 881 726 870 921 383 936, over 10^15.
        SumCase{"BeyondSixtyFourBitsOnTheWay",
                {{1234567890123456.0, 1.234567890123456}},
                1.0,
                1524157875323882},
        // 2^53 x 24 x 36500 = 7 890 306 547 153 108 992 000, above 2^64.
        SumCase{"BeyondSixtyFourBitsAtTheEnd",
                {{9007199254740992.0, 24.0}},
                36500.0,
                std::numeric_limits<std::uint64_t>::max()},
        // 471 859 200 B x 4.44 x 1024 = 2 095 054 848 KB x 1024 B.
        SumCase{"BytesComeOutWhole", {{471859200.0, 4.44}}, 1024.0, 2145336164352},
        // 460 800 x 4.44 x 1000 = 2 045 952 000, and 0.001 x 1 x 1000 one more.
        SumCase{"OneOver", {{460800.0, 4.44}, {0.001, 1.0}}, 1000.0, 2045952001},
        // 2 045 952 and 10^-17 more.
        SumCase{"AHairOver", {{460800.0, 4.44}, {1e-17, 1.0}}, 1.0, 2045953},
        // 471 859 200 x 24 = 11 324 620 800 bytes a day; x 7.7 = 87 199 580 160, and the
        // 10^-15 day above 7.7 adds 1.1 x 10^-5 byte, which rounds up.
        SumCase{"MarginDays", {{471859200.0, 24.0}}, 7.0 * 1.1, 87199580161},
        SumCase{"MarginDaysTwoCameras",
                {{471859200.0, 24.0}, {471859200.0, 24.0}},
                7.0 * 1.1,
                174399160321},
        // 10^19 is 10^39 tenths of 10^-20: beyond 128 bits on the way, below 2^64 at the end.
        SumCase{
            "WiderThan128BitsBySize", {{1e19, 1.0}, {1e-20, 1.0}}, 1.0, 10000000000000000001ULL},
        // (2^53 - 1)^2 = 81 129 638 414 606 663 681 390 495 662 081, times 12 345 678 901 234 565
        // is above 10^47: beyond 128 bits; / 10^38 rounds up to 10 016 004 653.
        SumCase{"WiderThan128BitsByProduct",
                {{9007199254740991.0, 9007199254740991.0}},
                1.2345678901234565e-22,
                10016004653},
        // 1.2345678901234567^2 x 0.999999 is 1.52... with 38 places; 128 bits hold one such term,
        // not three (4.57 x 10^38). The sum is 4.57..., which rounds up to 5.
        SumCase{"SumWiderThan128Bits",
                {{1.2345678901234567, 1.2345678901234567},
                 {1.2345678901234567, 1.2345678901234567},
                 {1.2345678901234567, 1.2345678901234567}},
                0.999999,
                5},
        // 10^-39 is a place below 10^38, the largest power of ten in 128 bits.
        SumCase{"PlacesBeyond128Bits", {{1.0, 1.0}, {1e-39, 1.0}}, 1.0, 2},
        SumCase{"NothingToSum", {}, 30.0, 0},
        SumCase{"MinusZeroHours", {{460800.0, -0.0}}, 30.0, 0}),
    [](const testing::TestParamInfo<SumCase>& row) { return row.param.name; });

// The quick ways take most figures and hand the rest to the general ones; whichever way a figure
// goes, the result must be the same. Each kind of draw aims at one edge of the quick ways.
using Draw = std::function<double(std::mt19937_64&)>;

double DrawBetween(std::mt19937_64& random, std::uint64_t least, std::uint64_t most) {
    return static_cast<double>(std::uniform_int_distribution<std::uint64_t>(least, most)(random));
}

// A decimal of 1 to 17 digits with 0 to 25 places, read as a plan's figure would be.
double ShortDecimal(std::mt19937_64& random) {
    const int digits = std::uniform_int_distribution<int>(1, 17)(random);
    std::uint64_t most = 1;
    for (int i = 0; i < digits; ++i) {
        most *= 10;
    }
    const std::uint64_t significand =
        std::uniform_int_distribution<std::uint64_t>(1, most - 1)(random);
    const int places = std::uniform_int_distribution<int>(0, 25)(random);
    const std::string text = std::to_string(significand) + "e-" + std::to_string(places);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// `value` moved `steps` doubles up (or down, when negative).
double Nudged(double value, int steps) {
    const double toward = steps < 0 ? 0.0 : std::numeric_limits<double>::infinity();
    for (int i = 0; i < std::abs(steps); ++i) {
        value = std::nextafter(value, toward);
    }
    return value;
}

struct DrawCase {
    std::string name;
    Draw draw;
};

void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<DrawCase>& DrawCases() {
    static const std::vector<DrawCase> cases = {
        {"AnyBits", [](std::mt19937_64& random) { return std::bit_cast<double>(random()); }},
        {"ShortDecimals", ShortDecimal},
        {"ShortDecimalsNudged",
         [](std::mt19937_64& random) {
             return Nudged(ShortDecimal(random), std::uniform_int_distribution<int>(-2, 2)(random));
         }},
        {"WholeNumbers",
         [](std::mt19937_64& random) {
             return static_cast<double>(random() >>
                                        std::uniform_int_distribution<int>(0, 63)(random));
         }},
        {"NearPowersOfTwo",
         [](std::mt19937_64& random) {
             return Nudged(std::ldexp(1.0, std::uniform_int_distribution<int>(-80, 80)(random)),
                           std::uniform_int_distribution<int>(-3, 3)(random));
         }},
        {"RatesTimesHours",
         [](std::mt19937_64& random) {
             return DrawBetween(random, 1, 200000) * 450.0 * (DrawBetween(random, 1, 2400) / 100.0);
         }},
    };
    return cases;
}

class QuickDecimalOf : public testing::TestWithParam<DrawCase> {};

TEST_P(QuickDecimalOf, IsTheDecimalOfTheShortestText) {
    std::mt19937_64 random(24);
    for (int i = 0; i < 200000; ++i) {
        const double value = GetParam().draw(random);
        const Decimal quick = DecimalOf(value);
        const Decimal general = nvr::plan::DecimalOfShortestText(value);
        ASSERT_EQ(quick.significand, general.significand) << std::hexfloat << value;
        ASSERT_EQ(quick.exponent, general.exponent) << std::hexfloat << value;
    }
}

INSTANTIATE_TEST_SUITE_P(Draws, QuickDecimalOf, testing::ValuesIn(DrawCases()),
                         [](const testing::TestParamInfo<DrawCase>& row) {
                             return row.param.name;
                         });

class QuickCeilOfSum : public testing::TestWithParam<DrawCase> {};

// One to 24 cameras' terms of the kind drawn, times days of the kind drawn.
TEST_P(QuickCeilOfSum, IsTheSumInLimbs) {
    std::mt19937_64 random(24);
    for (int i = 0; i < 20000; ++i) {
        std::vector<std::pair<Decimal, Decimal>> terms(
            std::uniform_int_distribution<std::size_t>(1, 24)(random));
        for (auto& [first, second] : terms) {
            first = DecimalOf(GetParam().draw(random));
            second = DecimalOf(GetParam().draw(random));
        }
        const Decimal factor = DecimalOf(GetParam().draw(random));
        ASSERT_EQ(CeilOfSum(terms, factor), nvr::plan::CeilOfSumInLimbs(terms, factor))
            << "draw " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Draws, QuickCeilOfSum, testing::ValuesIn(DrawCases()),
                         [](const testing::TestParamInfo<DrawCase>& row) {
                             return row.param.name;
                         });

} // namespace
