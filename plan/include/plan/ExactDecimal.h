// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Exact arithmetic on the decimals a plan's figures are written in, for a judgement that must not
// turn on a double's rounding: 4.44 hours a day is 444/100 of an hour here, not the double
// 4.44000000000000039..., so that 460 800 KB an hour for 4.44 hours on 1024 days comes to exactly
// 2 095 054 848 KB.
namespace nvr::plan {

// A decimal number: significand x 10^exponent.
struct Decimal {
    std::uint64_t significand = 0;
    int exponent = 0;

    bool operator==(const Decimal&) const = default;
};

// The decimal a finite double was written as: the shortest that reads back as the same double.
// A double read from "4.44" gives 444 x 10^-2, whatever binary fraction it holds. A negative
// value or zero of either sign gives 0; a value that is not finite is not a decimal (0 too).
Decimal DecimalOf(double value);

// The least whole number at or above the sum of factor x first x second over `terms`, computed
// exactly; the largest uint64 when the sum is larger.
std::uint64_t CeilOfSum(const std::vector<std::pair<Decimal, Decimal>>& terms, Decimal factor);

// The general ways of the two above, which they take when a figure is out of their quick reach
// (more digits, a larger or tinier value, a sum beyond 128 bits) and must agree with for every
// input: the decimal read from the shortest text of the double, and the sum in limbs of any size.
Decimal DecimalOfShortestText(double value);
std::uint64_t CeilOfSumInLimbs(const std::vector<std::pair<Decimal, Decimal>>& terms,
                               Decimal factor);

} // namespace nvr::plan
