// SPDX-License-Identifier: MIT
#include "core/NumberText.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace nvr::core;

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

struct FormatCase {
    double value;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << std::setprecision(17) << c.value << " as \"" << c.expected << "\"";
}

const FormatCase kFormatCases[] = {
    {0.0, " 0.00"},
    {478.125, "478.13"}, // exact half: up, where printf would give 478.12
    {29728.125, "29728.13"},
    {4246.875, "4246.88"},
    {0.125, " 0.13"},
    {0.375, " 0.38"},
    {0.625, " 0.63"},
    {0.875, " 0.88"},
    {99.995, "100.00"}, // stored just above the half
    {9.995, " 9.99"},   // stored just below the half: not a half at all
    {1.005, " 1.00"},
    {2.675, " 2.67"},
    {999.995, "1000.00"},
    {9.875, " 9.88"},
    {99.875, "99.88"},
    {99999.875, "99999.88"},
    {1.5, " 1.50"},
    {12.5, "12.50"},
    {60.27961736571008, "60.28"},
    {2.5116507235712535, " 2.51"},
    {33975.0, "33975.00"},
    {796.2890625, "796.29"},
    {4503599627370495.5, "4503599627370495.50"},
    {1e20, "100000000000000000000.00"},
    {-0.125, "-0.13"},
    {-1.5, "-1.50"},
    {-9.995, "-9.99"},
    {-478.125, "-478.13"},
    {-0.0, "-0.00"},   // the sign of minus zero stays, as printf's
    {-0.001, "-0.00"}, // and of a negative value that rounds to zero
    {0.005, " 0.01"},  // stored just above the half
    {0.004999999999999999, " 0.00"},
    {4.9406564584124654e-324, " 0.00"}, // the smallest denormal
    {-2.2250738585072009e-308, "-0.00"},
    {6.103515625e-05, " 0.00"},
    {184467440737095488.0, "184467440737095488.00"}, // the last value whose hundredths fit 64 bits
    {184467440737095520.0, "184467440737095520.00"}, // the first beyond
    {std::numeric_limits<double>::infinity(), "  inf"},
    {-std::numeric_limits<double>::infinity(), " -inf"},
    {std::numeric_limits<double>::quiet_NaN(), "  nan"},
};

class FormatNumberCases : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberCases, GiveTheTwoDecimalText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(Narrow(FormatNumber(c.value)), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatNumberCases, testing::ValuesIn(kFormatCases));

TEST(FormatNumber, HoursAndDaysAddTheirWord) {
    EXPECT_EQ(Narrow(FormatHours(60.27961736571008)), "60.28 Hour");
    EXPECT_EQ(Narrow(FormatDays(2.5116507235712535)), " 2.51 Day");
    EXPECT_EQ(Narrow(FormatHours(0.0)), " 0.00 Hour");
    EXPECT_EQ(Narrow(FormatDays(0.0)), " 0.00 Day");
}

// Every odd number of eighths is an exact half; check them against integer arithmetic.
TEST(FormatNumber, EveryExactHalfRoundsAwayFromZero) {
    for (long long eighths = 1; eighths < 2000001; eighths += 2) {
        const double value = static_cast<double>(eighths) / 8.0;
        const long long hundredths = (eighths * 100 + 4) / 8; // ceiling of 12.5 * eighths
        char digits[64];
        std::snprintf(digits, sizeof digits, "%lld.%02lld", hundredths / 100, hundredths % 100);
        std::string expected = digits;
        expected.insert(0, expected.size() < 5 ? 5 - expected.size() : 0, ' ');
        ASSERT_EQ(Narrow(FormatNumber(value)), expected) << value;
    }
}

// Away from exact halves the text must be printf's.
TEST(FormatNumber, AgreesWithPrintfAwayFromExactHalves) {
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> magnitude(0.0, 12.0);
    for (int i = 0; i < 200000; ++i) {
        const double value = std::pow(10.0, magnitude(random)) * (i % 7 == 0 ? -1 : 1) / 1000.0;
        if (value * 8.0 == std::trunc(value * 8.0)) {
            continue;
        }
        char expected[64];
        std::snprintf(expected, sizeof expected, "%5.2f", value);
        ASSERT_EQ(Narrow(FormatNumber(value)), expected) << value;
    }
}

TEST(FormatNumber, DoesNotDependOnTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    int tried = 0;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8", ""}) {
        if (std::setlocale(LC_ALL, name) == nullptr) {
            continue;
        }
        ++tried;
        EXPECT_EQ(Narrow(FormatNumber(29728.125)), "29728.13") << name;
        EXPECT_EQ(Narrow(FormatNumber(1234567.5)), "1234567.50") << name;
    }
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_GT(tried, 0);
}

} // namespace
