// SPDX-License-Identifier: MIT
#include "core/FixedDecimal.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "core/DoubleParts.h"

namespace nvr::core {

namespace {

constexpr int kWordBits = 64;

constexpr std::array<std::uint64_t, kMaxFixedDecimals + 1> kPowersOfFive = {1, 5, 25, 125, 625};
constexpr std::array<std::uint64_t, kMaxFixedDecimals + 1> kPowersOfTen = {1, 10, 100, 1000, 10000};

} // namespace

// Why the result is exact: a finite double is m x 2^e with a whole m below 2^53, so value x 10^p
// is N x 2^s with N = m x 5^p and s = e + p. For p <= 4, N < 2^53 x 625 < 2^63: N is computed
// exactly in 64 bits.
// - s >= 0: the scaled value is the whole number N x 2^s, nothing to round; it is exact while no
//   bit is shifted out, that is while s is at most the count of N's leading zero bits (N > 0,
//   so s < 64 and the shift is defined).
//   Beyond that it is 2^64 or more, and this function has no answer (the caller asks the library,
//   and as the value has at most p decimals no tie can arise there).
// - s < 0, k = -s: the scaled value is N / 2^k, whose whole part is N >> k and whose fraction is
//   r / 2^k with r = N mod 2^k. The fraction is below, exactly at or above a half exactly as r is
//   below, equal to or above 2^(k - 1): integer comparisons, nothing rounded on the way. The
//   rounded magnitude is at most (N >> 1) + 1 < 2^63, so adding one cannot overflow.
// - k >= 64: N < 2^63 <= 2^(k - 1), so the scaled value is below a half and rounds to 0 under
//   either rule (this takes in every denormal and the tiniest normals).
std::optional<std::uint64_t> ScaledRound(double value, int decimals, Tie tie) {
    if (decimals < 0 || decimals > kMaxFixedDecimals) {
        return std::nullopt;
    }
    const std::optional<DoubleParts> parts = PartsOf(value);
    if (!parts) {
        return std::nullopt; // infinity or NaN
    }
    const std::uint64_t m = parts->significand;
    if (m == 0) {
        return 0;
    }
    const int e = parts->exponent;
    const std::uint64_t n = m * kPowersOfFive[static_cast<std::size_t>(decimals)];
    const int s = e + decimals;
    if (s >= 0) {
        if (s > std::countl_zero(n)) {
            return std::nullopt;
        }
        return n << s;
    }
    const int k = -s;
    if (k >= kWordBits) {
        return 0;
    }
    const std::uint64_t whole = n >> k;
    const std::uint64_t rest = n & ((std::uint64_t{1} << k) - 1);
    const std::uint64_t half = std::uint64_t{1} << (k - 1);
    const bool up =
        rest > half || (rest == half && (tie == Tie::AwayFromZero || (whole & 1U) != 0));
    return up ? whole + 1 : whole;
}

std::to_chars_result FixedChars(char* first, char* last, double value, int decimals, Tie tie) {
    if (decimals < 0 || decimals > kMaxFixedDecimals) {
        return {first, std::errc::invalid_argument};
    }
    const std::optional<std::uint64_t> scaled = ScaledRound(value, decimals, tie);
    if (!scaled) {
        // Infinities, NaN and values whose scaled value is a whole number too large: no rounding
        // happens, so the library's text is the rule's whatever the tie.
        return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
    }
    const std::uint64_t unit = kPowersOfTen[static_cast<std::size_t>(decimals)];
    char* out = first;
    // The library writes the sign of minus zero and of a negative value that rounds to zero.
    if (std::signbit(value)) {
        if (out == last) {
            return {last, std::errc::value_too_large};
        }
        *out++ = '-';
    }
    // The whole part, "0" below one, then the point and the decimals with their leading zeros.
    const std::to_chars_result whole = std::to_chars(out, last, *scaled / unit);
    if (whole.ec != std::errc()) {
        return whole;
    }
    out = whole.ptr;
    if (decimals > 0) {
        if (last - out <= decimals) {
            return {last, std::errc::value_too_large};
        }
        *out++ = '.';
        std::uint64_t fraction = *scaled % unit;
        for (int place = decimals; place > 0; --place) {
            out[place - 1] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        out += decimals;
    }
    return {out, std::errc()};
}

} // namespace nvr::core
