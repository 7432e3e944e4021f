// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

namespace nvr::core {

// A finite double exactly as a whole significand times a power of two.
struct DoubleParts {
    std::uint64_t
        significand; // below 2^53; at least 2^52 for a normal number, below for a denormal
    int exponent;
};

// The double's bits E and F stand for (2^52 + F) x 2^(E - 1075), or F x 2^-1074 when E is 0 (a
// denormal or zero); none for an infinity or NaN (E all ones). The sign is left out.
constexpr std::optional<DoubleParts> PartsOf(double value) {
    constexpr int kFractionBits = 52;
    constexpr std::uint64_t kImplicitBit = std::uint64_t{1} << kFractionBits;
    constexpr int kAllOnes = 0x7FF;
    constexpr int kBias = 1075;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t fraction = bits & (kImplicitBit - 1);
    const auto biased = static_cast<int>((bits >> kFractionBits) & kAllOnes);
    if (biased == kAllOnes) {
        return std::nullopt;
    }
    if (biased == 0) {
        return DoubleParts{fraction, 1 - kBias};
    }
    return DoubleParts{fraction | kImplicitBit, biased - kBias};
}

} // namespace nvr::core
