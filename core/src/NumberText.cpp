// SPDX-License-Identifier: MIT
#include "core/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "core/FixedDecimal.h"

namespace nvr::core {

namespace {

constexpr std::size_t kMinWidth = 5;
constexpr int kDecimals = 2;

std::wstring Widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

} // namespace

// A value lies exactly halfway between two hundredths only when it is an odd number of eighths
// (.125, .375, .625, .875); FixedChars rounds those away from zero in integers where the value
// scaled to hundredths fits in 64 bits, and leaves the rest to the library, where no value has a
// third decimal and so none is a half.
std::string NumberText(double value) {
    // Room for the blanks, then for any double in fixed notation (309 integer digits) plus sign
    // and decimals; the text is made in place and copied once.
    std::array<char, kMinWidth + 400> buffer;
    char* const number = buffer.data() + kMinWidth;
    const auto result =
        FixedChars(number, buffer.data() + buffer.size(), value, kDecimals, Tie::AwayFromZero);
    const auto length = static_cast<std::size_t>(result.ptr - number);
    char* const begin = length < kMinWidth ? result.ptr - kMinWidth : number;
    std::fill(begin, number, ' ');
    return std::string(begin, result.ptr);
}

std::wstring FormatNumber(double value) {
    return Widen(NumberText(value));
}

std::wstring FormatHours(double hours) {
    return FormatNumber(hours) + L" Hour";
}

std::wstring FormatDays(double days) {
    return FormatNumber(days) + L" Day";
}

} // namespace nvr::core
