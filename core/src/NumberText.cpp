// SPDX-License-Identifier: MIT
#include "core/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace nvr::core {

namespace {

constexpr std::size_t kMinWidth = 5;

// A value lies exactly halfway between two hundredths only when it is an odd number of eighths
// (.125, .375, .625, .875): no other fraction with a third decimal of 5 is a binary fraction.
bool IsExactHalf(double value) {
    const double eighths = value * 8.0; // exact: scaling by a power of two
    if (!std::isfinite(eighths) || eighths != std::trunc(eighths)) {
        return false;
    }
    return std::fmod(eighths, 2.0) != 0.0;
}

std::string FixedText(double value, int precision) {
    // Large enough for any double in fixed notation (309 integer digits) plus sign and decimals.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, precision);
    return std::string(buffer.data(), result.ptr);
}

// Rounds the exact three-decimal text of a half away from zero, in decimal, so that no binary
// arithmetic can disturb it: "478.125" becomes "478.13". The hundredths digit of an odd number of
// eighths is always 2 or 7, so the increment never carries.
std::string RoundHalfAwayFromZero(std::string text) {
    text.pop_back(); // the 5
    ++text.back();
    return text;
}

std::wstring Widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

} // namespace

std::string NumberText(double value) {
    std::string text =
        IsExactHalf(value) ? RoundHalfAwayFromZero(FixedText(value, 3)) : FixedText(value, 2);
    if (text.size() < kMinWidth) {
        text.insert(0, kMinWidth - text.size(), ' ');
    }
    return text;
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
