// SPDX-License-Identifier: MIT
#include "plan/ExactDecimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace nvr::plan {

namespace {

// A whole number of any size in base 10^9, least significant limb first, so that decimal shifts
// are whole limbs plus a power of ten below the base.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint64_t kBase = 1000000000;
constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,     10000,
                                          100000, 1000000, 10000000, 100000000};

void Trim(Limbs& number) {
    while (!number.empty() && number.back() == 0) {
        number.pop_back();
    }
}

Limbs FromUint(std::uint64_t value) {
    Limbs number;
    for (; value != 0; value /= kBase) {
        number.push_back(static_cast<std::uint32_t>(value % kBase));
    }
    return number;
}

// Each product of two limbs is below 10^18 and each sum below 10^18 + 2 x 10^9 < 2^63.
Limbs Multiply(const Limbs& a, const Limbs& b) {
    std::vector<std::uint64_t> sum(a.size() + b.size() + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::uint64_t place = sum[i + j] + std::uint64_t{a[i]} * b[j] + carry;
            sum[i + j] = place % kBase;
            carry = place / kBase;
        }
        for (std::size_t k = i + b.size(); carry != 0; ++k) {
            const std::uint64_t place = sum[k] + carry;
            sum[k] = place % kBase;
            carry = place / kBase;
        }
    }
    Limbs product(sum.begin(), sum.end());
    Trim(product);
    return product;
}

void Add(Limbs& sum, const Limbs& part) {
    sum.resize(std::max(sum.size(), part.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const std::uint64_t place = std::uint64_t{sum[i]} + (i < part.size() ? part[i] : 0) + carry;
        sum[i] = static_cast<std::uint32_t>(place % kBase);
        carry = place / kBase;
    }
    Trim(sum);
}

Limbs TimesPowerOfTen(Limbs number, unsigned power) {
    if (number.empty()) {
        return number;
    }
    number.insert(number.begin(), power / 9, 0);
    return Multiply(number, FromUint(kPowersOfTen[power % 9]));
}

// The least whole number at or above number / 10^power.
Limbs CeilOfPowerOfTenPart(Limbs number, unsigned power) {
    const std::size_t dropped = std::min<std::size_t>(power / 9, number.size());
    bool rest = std::any_of(number.begin(), number.begin() + static_cast<std::ptrdiff_t>(dropped),
                            [](std::uint32_t limb) { return limb != 0; });
    number.erase(number.begin(), number.begin() + static_cast<std::ptrdiff_t>(dropped));
    if (power / 9 > dropped) {
        return rest || !number.empty() ? FromUint(1) : Limbs{};
    }
    const std::uint64_t divisor = kPowersOfTen[power % 9];
    std::uint64_t remainder = 0;
    for (std::size_t i = number.size(); i-- > 0;) {
        const std::uint64_t place = remainder * kBase + number[i];
        number[i] = static_cast<std::uint32_t>(place / divisor);
        remainder = place % divisor;
    }
    Trim(number);
    if (rest || remainder != 0) {
        Add(number, FromUint(1));
    }
    return number;
}

std::uint64_t SaturatedUint(const Limbs& number) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (std::size_t i = number.size(); i-- > 0;) {
        if (value > (kMax - number[i]) / kBase) {
            return kMax;
        }
        value = value * kBase + number[i];
    }
    return value;
}

} // namespace

Decimal DecimalOf(double value) {
    if (!std::isfinite(value) || !(value > 0.0)) {
        return Decimal{};
    }
    // Scientific notation of the shortest round trip: "4.44e+00", at most 17 digits.
    std::array<char, 32> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
    const std::string_view written_text(text.data(),
                                        static_cast<std::size_t>(written.ptr - text.data()));
    const std::size_t e = written_text.find('e');
    Decimal decimal;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (const char character : written_text.substr(0, e)) {
        if (character == '.') {
            afterPoint = true;
            continue;
        }
        decimal.significand = decimal.significand * 10 + static_cast<unsigned>(character - '0');
        fractionDigits += afterPoint ? 1 : 0;
    }
    std::string_view exponent = written_text.substr(e + 1);
    if (!exponent.empty() && exponent.front() == '+') {
        exponent.remove_prefix(1);
    }
    int power = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
    decimal.exponent = power - fractionDigits;
    return decimal;
}

namespace {

// The same sum in 64 bits, when every step fits: the common case of a few digits each, which
// then needs no allocation. None when a step would overflow.
std::optional<std::uint64_t>
CeilOfSumIn64Bits(const std::vector<std::pair<Decimal, Decimal>>& terms, Decimal factor,
                  int least) {
    constexpr std::uint64_t kPowers[] = {1ULL,
                                         10ULL,
                                         100ULL,
                                         1000ULL,
                                         10000ULL,
                                         100000ULL,
                                         1000000ULL,
                                         10000000ULL,
                                         100000000ULL,
                                         1000000000ULL,
                                         10000000000ULL,
                                         100000000000ULL,
                                         1000000000000ULL,
                                         10000000000000ULL,
                                         100000000000000ULL,
                                         1000000000000000ULL,
                                         10000000000000000ULL,
                                         100000000000000000ULL,
                                         1000000000000000000ULL,
                                         10000000000000000000ULL};
    constexpr int kLargestPower = 19;
    if (-least > kLargestPower) {
        return std::nullopt;
    }
    std::uint64_t sum = 0;
    for (const auto& [first, second] : terms) {
        const int shift = first.exponent + second.exponent + factor.exponent - least;
        std::uint64_t term = 0;
        if (shift > kLargestPower ||
            __builtin_mul_overflow(first.significand, second.significand, &term) ||
            __builtin_mul_overflow(term, factor.significand, &term) ||
            __builtin_mul_overflow(term, kPowers[shift], &term) ||
            __builtin_add_overflow(sum, term, &sum)) {
            return std::nullopt;
        }
    }
    const std::uint64_t divisor = kPowers[-least];
    return sum / divisor + (sum % divisor != 0 ? 1 : 0);
}

} // namespace

std::uint64_t CeilOfSum(const std::vector<std::pair<Decimal, Decimal>>& terms, Decimal factor) {
    // Every term is brought to the least exponent among them, which makes the sum a whole number
    // of 10^least: exact, as is the rounding up at the end.
    int least = 0;
    for (const auto& [first, second] : terms) {
        least = std::min(least, first.exponent + second.exponent + factor.exponent);
    }
    if (const std::optional<std::uint64_t> sum = CeilOfSumIn64Bits(terms, factor, least)) {
        return *sum;
    }
    Limbs sum;
    const Limbs scale = FromUint(factor.significand);
    for (const auto& [first, second] : terms) {
        const Limbs product =
            Multiply(Multiply(FromUint(first.significand), FromUint(second.significand)), scale);
        Add(sum, TimesPowerOfTen(product, static_cast<unsigned>(first.exponent + second.exponent +
                                                                factor.exponent - least)));
    }
    return SaturatedUint(CeilOfPowerOfTenPart(std::move(sum), static_cast<unsigned>(-least)));
}

} // namespace nvr::plan
