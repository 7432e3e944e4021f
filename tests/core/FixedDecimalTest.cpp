// SPDX-License-Identifier: MIT
#include "core/FixedDecimal.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

namespace {

using namespace nvr::core;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::string Fast(double value, int decimals, Tie tie) {
    std::array<char, 400> buffer{};
    const auto result =
        FixedChars(buffer.data(), buffer.data() + buffer.size(), value, decimals, tie);
    EXPECT_EQ(result.ec, std::errc()) << value;
    return std::string(buffer.data(), result.ptr);
}

// The library's correctly rounded text, ties to even.
std::string Library(double value, int decimals) {
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

struct Row {
    const char* name;
    double value;
    int decimals;
    const char* toEven;
    const char* awayFromZero;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name << ": " << std::setprecision(17) << row.value << " to " << row.decimals
        << " decimals";
}

// Each value's exact binary expansion decides: 0.005 is stored as 0.00500000000000000010408...,
// just above the half; 1.005 as 1.00499999999999989341..., just below; 478.125 is exact.
const Row kRows[] = {
    {"ExactHalf", 478.125, 2, "478.12", "478.13"},
    {"ExactHalfOddHundredths", 4246.875, 2, "4246.88", "4246.88"},
    {"ExactHalfBelowOne", 0.125, 2, "0.12", "0.13"},
    {"ExactHalfOfThousandths", 0.0625, 3, "0.062", "0.063"},
    {"ExactHalfOfThousandthsOdd", 0.1875, 3, "0.188", "0.188"},
    {"ExactHalfOfWholes", 2.5, 0, "2", "3"},
    {"ExactHalfOfWholesOdd", 3.5, 0, "4", "4"},
    {"ExactHalfOfTenThousandths", 0.03125, 4, "0.0312", "0.0313"},
    {"ThreeDecimalsExact", 478.125, 3, "478.125", "478.125"},
    {"StoredAboveTheHalf", 0.005, 2, "0.01", "0.01"},
    {"StoredBelowTheHalf", 1.005, 2, "1.00", "1.00"},
    {"JustBelowFiveThousandths", 0.004999999999999999, 2, "0.00", "0.00"},
    {"StoredBelowTheHalfOfThousandths", 4.0965, 3, "4.096", "4.096"},
    {"StoredAboveTheHalfOfThousandths", 0.0005, 3, "0.001", "0.001"},
    {"LeadingZeros", 0.05, 2, "0.05", "0.05"},
    {"LeadingZerosFour", 0.0007, 4, "0.0007", "0.0007"},
    {"CarryIntoANewDigit", 99.995, 2, "100.00", "100.00"}, // stored above the half
    {"CarryAtThreeDecimals", 9.9996, 3, "10.000", "10.000"},
    {"NoDecimals", 1234.4, 0, "1234", "1234"},
    {"Zero", 0.0, 2, "0.00", "0.00"},
    {"ZeroNoDecimals", 0.0, 0, "0", "0"},
    {"MinusZero", -0.0, 2, "-0.00", "-0.00"},
    {"SmallNegativeRoundsToMinusZero", -0.001, 2, "-0.00", "-0.00"},
    {"SmallNegativeNoDecimals", -0.4, 0, "-0", "-0"},
    {"NegativeHalf", -478.125, 2, "-478.12", "-478.13"},
    {"NegativeHalfBelowOne", -0.125, 2, "-0.12", "-0.13"},
    {"NegativeHalfThousandths", -0.0625, 3, "-0.062", "-0.063"},
    {"Negative", -9.995, 2, "-9.99", "-9.99"}, // stored below the half
    {"SmallestDenormal", 4.9406564584124654e-324, 2, "0.00", "0.00"},
    {"NegativeDenormal", -4.9406564584124654e-324, 3, "-0.000", "-0.000"},
    {"LargestDenormal", 2.2250738585072009e-308, 4, "0.0000", "0.0000"},
    {"SmallestNormal", 2.2250738585072014e-308, 2, "0.00", "0.00"},
    // 2^-14: the value scaled to hundredths is the significand shifted right by 64.
    {"ShiftOf64", 6.103515625e-05, 2, "0.00", "0.00"},
    {"ShiftOf62FourDecimals", 6.103515625e-05, 4, "0.0001", "0.0001"},
    // The largest doubles whose scaled value is below 2^64, and the next ones.
    {"LastInTheRangeTwo", 184467440737095488.0, 2, "184467440737095488.00",
     "184467440737095488.00"},
    {"FirstBeyondTwo", 184467440737095520.0, 2, "184467440737095520.00", "184467440737095520.00"},
    {"LastInTheRangeThree", 18446744073709548.0, 3, "18446744073709548.000",
     "18446744073709548.000"},
    {"FirstBeyondThree", 18446744073709552.0, 3, "18446744073709552.000", "18446744073709552.000"},
    {"LastInTheRangeFour", 1844674407370955.0, 4, "1844674407370955.0000", "1844674407370955.0000"},
    {"FirstBeyondFour", 1844674407370955.25, 4, "1844674407370955.2500", "1844674407370955.2500"},
    {"LastInTheRangeNone", 18446744073709549568.0, 0, "18446744073709549568",
     "18446744073709549568"},
    {"FirstBeyondNone", 18446744073709551616.0, 0, "18446744073709551616", "18446744073709551616"},
    {"NegativeBeyond", -1e22, 2, "-10000000000000000000000.00", "-10000000000000000000000.00"},
    {"Huge", 1e300, 2,
     "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375"
     "080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830"
     "233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838"
     "115669472196386865459400540160.00",
     "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375"
     "080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830"
     "233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838"
     "115669472196386865459400540160.00"},
    {"Infinity", kInfinity, 2, "inf", "inf"},
    {"MinusInfinity", -kInfinity, 3, "-inf", "-inf"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 2, "nan", "nan"},
};

class FixedCharsRows : public testing::TestWithParam<Row> {};

TEST_P(FixedCharsRows, RoundToEven) {
    const Row& row = GetParam();
    EXPECT_EQ(Fast(row.value, row.decimals, Tie::ToEven), row.toEven);
}

TEST_P(FixedCharsRows, RoundHalfAwayFromZero) {
    const Row& row = GetParam();
    EXPECT_EQ(Fast(row.value, row.decimals, Tie::AwayFromZero), row.awayFromZero);
}

INSTANTIATE_TEST_SUITE_P(Values, FixedCharsRows, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& row) { return row.param.name; });

TEST(ScaledRound, GivesTheRoundedWholeNumberInTheRange) {
    EXPECT_EQ(ScaledRound(478.125, 2, Tie::ToEven), 47812U);
    EXPECT_EQ(ScaledRound(478.125, 2, Tie::AwayFromZero), 47813U);
    EXPECT_EQ(ScaledRound(-478.125, 2, Tie::AwayFromZero), 47813U);
    EXPECT_EQ(ScaledRound(184467440737095488.0, 2, Tie::ToEven), 18446744073709548800U);
    EXPECT_EQ(ScaledRound(4.9406564584124654e-324, 4, Tie::AwayFromZero), 0U);
}

TEST(ScaledRound, HasNoAnswerOutsideTheRange) {
    EXPECT_EQ(ScaledRound(184467440737095520.0, 2, Tie::ToEven), std::nullopt);
    EXPECT_EQ(ScaledRound(kInfinity, 2, Tie::ToEven), std::nullopt);
    EXPECT_EQ(ScaledRound(std::numeric_limits<double>::quiet_NaN(), 2, Tie::ToEven), std::nullopt);
    EXPECT_EQ(ScaledRound(1.5, -1, Tie::ToEven), std::nullopt);
    EXPECT_EQ(ScaledRound(1.5, kMaxFixedDecimals + 1, Tie::ToEven), std::nullopt);
}

TEST(FixedChars, RefusesDecimalsItCannotRoundExactly) {
    std::array<char, 64> buffer{};
    for (const int decimals : {-1, kMaxFixedDecimals + 1, 17}) {
        const auto result =
            FixedChars(buffer.data(), buffer.data() + buffer.size(), 1.5, decimals, Tie::ToEven);
        EXPECT_EQ(result.ec, std::errc::invalid_argument) << decimals;
        EXPECT_EQ(result.ptr, buffer.data()) << decimals;
    }
}

TEST(FixedChars, WritesNothingPastTheRoomGiven) {
    struct Case {
        double value;
        std::size_t room;
    };
    // One character short: "-478.13", "0.050", the library's "10000000000000000000000.00".
    for (const Case c : {Case{-478.125, 6}, Case{0.05, 4}, Case{1e22, 25}}) {
        std::array<char, 40> buffer{};
        buffer.fill('#');
        const auto result = FixedChars(buffer.data(), buffer.data() + c.room, c.value,
                                       c.value == 0.05 ? 3 : 2, Tie::AwayFromZero);
        EXPECT_EQ(result.ec, std::errc::value_too_large) << c.value;
        EXPECT_EQ(result.ptr, buffer.data() + c.room) << c.value;
        EXPECT_EQ(buffer[c.room], '#') << c.value;
    }
    std::array<char, 7> exact{};
    const auto result =
        FixedChars(exact.data(), exact.data() + exact.size(), -478.125, 2, Tie::AwayFromZero);
    ASSERT_EQ(result.ec, std::errc());
    EXPECT_EQ(std::string(exact.data(), result.ptr), "-478.13");
}

// Whether the value lies exactly halfway between two texts of `decimals` decimals: value x 10^p
// + 1/2 whole means value = odd / (2^(p+1) x 5^p), and a double can be that only when 5^p divides
// the odd number, so the value is an odd number of 2^-(p+1).
bool IsTie(double value, int decimals) {
    const double scaled = std::ldexp(value, decimals + 1); // exact: a power of two
    return std::isfinite(scaled) && scaled == std::trunc(scaled) && std::fmod(scaled, 2.0) != 0.0;
}

// The values of the sweep. Raw bits reach every double (infinities, NaN, denormals, 1e300);
// exponents near the range of whole 64-bit scaled values (1e-22 to 1e21) cover its edges; short
// binary fractions are ties at some precision all the time.
double RandomValue(std::mt19937_64& random, std::uint64_t draw) {
    const std::uint64_t bits = random();
    switch (draw % 8) {
    case 0:
        return std::bit_cast<double>(bits);
    case 1:
    case 2:
    case 3:
    case 4: {
        constexpr std::uint64_t kSignificand = (std::uint64_t{1} << 52) - 1;
        const std::uint64_t exponent = 1023 - 72 + (bits >> 52) % 144; // 2^-72 to 2^71
        const std::uint64_t sign = (draw & 8U) << 60;
        return std::bit_cast<double>(sign | (exponent << 52) | (bits & kSignificand));
    }
    default: {
        const auto whole = static_cast<std::int64_t>(bits >> 8) % (std::int64_t{1} << 44);
        const int shift = static_cast<int>(bits & 7U);
        return std::ldexp(static_cast<double>((draw & 8U) != 0 ? -whole : whole), -shift);
    }
    }
}

// A tie's text away from zero: its exact text with one more decimal ends in the 5 of the half;
// dropped, the digit before it goes up by one, carried in decimal ("0.125" gives "0.13", "-9.995"
// would give "-10.00").
std::string HalfAwayFromZero(double value, int decimals) {
    std::string text = Library(value, decimals + 1);
    EXPECT_EQ(text.back(), '5') << text;
    text.pop_back();
    if (decimals == 0) {
        text.pop_back(); // the point
    }
    std::size_t pos = text.size();
    while (pos > 0) {
        --pos;
        if (text[pos] == '.') {
            continue;
        }
        if (text[pos] == '-') {
            text.insert(pos + 1, "1");
            return text;
        }
        if (text[pos] != '9') {
            ++text[pos];
            return text;
        }
        text[pos] = '0';
    }
    return "1" + text;
}

// Two million doubles of every magnitude at 2 and 3 decimals (and 0, 1 and 4 now and then),
// against the library's correctly rounded text; away from zero, against the same except for
// exact halves.
TEST(FixedChars, AgreesWithTheLibraryOnRandomDoubles) {
    // Texts in place rather than strings: the sweep is most of this suite's time.
    std::array<char, 400> library{};
    std::array<char, 400> fast{};
    const auto text = [](const std::array<char, 400>& chars, const std::to_chars_result& result) {
        return std::string_view(chars.data(), result.ec == std::errc() ? result.ptr : chars.data());
    };
    std::mt19937_64 random(20261217);
    int ties = 0;
    for (std::uint64_t draw = 0; draw < 2000000; ++draw) {
        const double value = RandomValue(random, draw);
        const int decimals = draw % 16 == 15 ? static_cast<int>(draw / 16 % 5)
                                             : 2 + static_cast<int>((draw >> 4) & 1U);
        const std::string_view expected =
            text(library, std::to_chars(library.data(), library.data() + library.size(), value,
                                        std::chars_format::fixed, decimals));
        const std::string_view toEven = text(
            fast, FixedChars(fast.data(), fast.data() + fast.size(), value, decimals, Tie::ToEven));
        if (toEven != expected || expected.empty()) {
            FAIL() << std::setprecision(17) << value << " to " << decimals << ": \"" << toEven
                   << "\", the library \"" << expected << "\"";
        }
        const bool tie = IsTie(value, decimals);
        ties += tie ? 1 : 0;
        const std::string away = tie ? HalfAwayFromZero(value, decimals) : std::string(expected);
        const std::string_view awayFromZero =
            text(fast, FixedChars(fast.data(), fast.data() + fast.size(), value, decimals,
                                  Tie::AwayFromZero));
        if (awayFromZero != away) {
            FAIL() << std::setprecision(17) << value << " to " << decimals << ": \"" << awayFromZero
                   << "\" away from zero, expected \"" << away << "\"";
        }
    }
    EXPECT_GT(ties, 10000); // the sweep must reach the ties it is about
}

} // namespace
