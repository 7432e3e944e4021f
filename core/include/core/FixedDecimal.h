// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>

// Texts of doubles with a fixed number of decimals, the rounding done in integers where that is
// exact: about a fifth of the steps of the library's path for a precision.
namespace nvr::core {

// How a value exactly halfway between two texts is rounded: to the even last digit, as
// std::to_chars and printf do, or away from zero, as the window's number texts do.
enum class Tie { ToEven, AwayFromZero };

// The most decimals the integer rounding takes: 5^4 times a double's 53-bit significand still
// fits in 63 bits.
inline constexpr int kMaxFixedDecimals = 4;

// The exact value of `value` times 10^decimals rounded to a whole number as `tie` says, without
// its sign; nothing for infinities, NaN, decimals outside 0..kMaxFixedDecimals, or a result of
// 2^64 or more (values above about 1.8e15 at four decimals, 1.8e19 at none).
std::optional<std::uint64_t> ScaledRound(double value, int decimals, Tie tie);

// `value` with `decimals` decimals (0..kMaxFixedDecimals), written as
// std::to_chars(first, last, value, std::chars_format::fixed, decimals) writes it, minus sign,
// leading zero and "-0.00" for minus zero or a small negative value included, but with an exact
// half rounded as `tie` says. {first, std::errc::invalid_argument} for other decimals, and
// {last, std::errc::value_too_large} when the text does not fit, as the library does.
std::to_chars_result FixedChars(char* first, char* last, double value, int decimals, Tie tie);

} // namespace nvr::core
