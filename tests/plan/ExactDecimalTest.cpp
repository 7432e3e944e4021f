// SPDX-License-Identifier: MIT
// Exact decimal arithmetic: a double stands for the decimal it was written as, and a sum of
// products of such decimals is rounded up to a whole number without any rounding on the way.

#include "plan/ExactDecimal.h"

#include <cstdint>
#include <limits>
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
    testing::Values(DecimalCase{"HoursWithTwoDecimals", 4.44, {444, -2}},
                    DecimalCase{"WholeDay", 24.0, {24, 0}}, DecimalCase{"Tenth", 0.1, {1, -1}},
                    DecimalCase{"KBAnHour", 460800.0, {4608, 2}},
                    DecimalCase{"Century", 36500.0, {365, 2}},
                    DecimalCase{"SeventeenDigits", 1.2345678901234567, {12345678901234567, -16}},
                    DecimalCase{"Tiny", 1e-300, {1, -300}}, DecimalCase{"Zero", 0.0, {0, 0}},
                    DecimalCase{"MinusZero", -0.0, {0, 0}}, DecimalCase{"Negative", -4.44, {0, 0}},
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
        SumCase{"NothingToSum", {}, 30.0, 0},
        SumCase{"MinusZeroHours", {{460800.0, -0.0}}, 30.0, 0}),
    [](const testing::TestParamInfo<SumCase>& row) { return row.param.name; });

} // namespace
