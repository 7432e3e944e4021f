// SPDX-License-Identifier: MIT
#include "plan/ExactDecimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "CoreCalls.h"

namespace nvr::plan {

namespace {

// A whole number of any size in base 10^9, least significant limb first, so that decimal shifts
// are whole limbs plus a power of ten below the base.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint64_t kBase = 1000000000;
constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,     10000,
                                          100000, 1000000, 10000000, 100000000};
// Whole numbers of 128 bits, which hold the common sums and products without limbs.
__extension__ typedef unsigned __int128 Wide;
// 10^38 < 2^128 < 10^39.
constexpr int kLargestWidePower = 38;
constexpr auto kWidePowers = [] {
    std::array<Wide, kLargestWidePower + 1> powers{};
    Wide power = 1;
    for (Wide& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();
// 10^19 is the largest power of ten in 64 bits.
constexpr int kLargestUint64Power = 19;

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

// The exponent of the least place any term reaches, and never above the units.
int LeastExponent(const std::vector<std::pair<Decimal, Decimal>>& terms, Decimal factor) {
    int least = 0;
    for (const auto& [first, second] : terms) {
        least = std::min(least, first.exponent + second.exponent + factor.exponent);
    }
    return least;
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

Decimal DecimalOfShortestText(double value) {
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

// The shortest decimal of the values a plan's figures take, worked from the double's bits: a
// whole number below 2^53, or a fraction that some decimal of at most 19 places reads back as.
// A double is M x 2^-s (M of 53 bits). Multiplied by 10^k it is X = M x 10^k / 2^s, and the
// decimal m x 10^-k reads back as the double when m lies within half the gap to each neighbour,
// scaled alike. While 10^k < 2^s those bounds are less than one apart, so only the whole number
// nearest X can lie within them; the first k whose nearest whole number does has the fewest
// digits there are. Any other double (larger, tinier, or needing more places) is left to the
// text: none.
std::optional<Decimal> QuickDecimalOf(double value) {
    constexpr int kFractionBits = 52;
    const std::optional<core_calls::DoubleParts> parts = core_calls::PartsOf(value);
    if (!parts || parts->significand >> kFractionBits == 0) {
        return std::nullopt; // not finite, or subnormal
    }
    const std::uint64_t significand = parts->significand;
    const int shift = -parts->exponent; // value = significand / 2^shift
    if (shift < 0) {
        return std::nullopt; // 2^53 or more, where whole numbers have shorter neighbours
    }
    if (shift <= kFractionBits && (significand & ((std::uint64_t{1} << shift) - 1)) == 0) {
        // A whole number below 2^53 is its own shortest decimal: every other whole number is at
        // least 1 away, beyond halfway to the double's neighbours, which are at most 1 away.
        Decimal decimal{significand >> shift, 0};
        while (decimal.significand % 10 == 0) {
            decimal.significand /= 10;
            ++decimal.exponent;
        }
        return decimal;
    }
    // Far enough below 128 bits that twice any distance to a whole number fits.
    constexpr int kWidestShift = 120;
    if (shift > kWidestShift) {
        return std::nullopt;
    }
    const Wide one = 1;
    const Wide scale = one << shift;
    std::uint64_t power = 1;
    for (int places = 1; places <= kLargestUint64Power; ++places) {
        power *= 10;
        if (Wide{power} >= scale) {
            return std::nullopt;
        }
        const Wide scaled = Wide{significand} * power; // below 2^53 x 10^19 < 2^117
        const Wide below = scaled & (scale - 1);
        const bool roundUp = below >= scale / 2;
        const Wide distance = roundUp ? scale - below : below;
        // A decimal exactly halfway to a neighbour has at least s + 1 places, more than k: the
        // bound is never met exactly, so which way such a tie reads back does not arise. The
        // gap below a power of two is half the gap above it, but a power of two this near has
        // an exact decimal of at most 19 places (2^-j has j) and no other decimal within reach.
        if (distance * 2 < power) {
            return Decimal{static_cast<std::uint64_t>(scaled >> shift) + (roundUp ? 1 : 0),
                           -places};
        }
    }
    return std::nullopt;
}

} // namespace

Decimal DecimalOf(double value) {
    if (!std::isfinite(value) || !(value > 0.0)) {
        return Decimal{};
    }
    if (const std::optional<Decimal> decimal = QuickDecimalOf(value)) {
        return *decimal;
    }
    return DecimalOfShortestText(value);
}

std::uint64_t CeilOfSumInLimbs(const std::vector<std::pair<Decimal, Decimal>>& terms,
                               Decimal factor) {
    // Every term is brought to the least exponent among them, which makes the sum a whole number
    // of 10^least: exact, as is the rounding up at the end.
    const int least = LeastExponent(terms, factor);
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

namespace {

// The same sum in 128 bits, when every step fits: the common case of a few digits each, which
// then needs no allocation. None when a step would overflow.
std::optional<std::uint64_t>
CeilOfSumIn128Bits(const std::vector<std::pair<Decimal, Decimal>>& terms, Decimal factor) {
    const int least = LeastExponent(terms, factor);
    if (-least > kLargestWidePower) {
        return std::nullopt;
    }
    Wide sum = 0;
    for (const auto& [first, second] : terms) {
        const int shift = first.exponent + second.exponent + factor.exponent - least;
        // Two factors below 2^64 make a product below 2^128.
        Wide term = Wide{first.significand} * second.significand;
        if (shift > kLargestWidePower || __builtin_mul_overflow(term, factor.significand, &term) ||
            __builtin_mul_overflow(term, kWidePowers[static_cast<std::size_t>(shift)], &term) ||
            __builtin_add_overflow(sum, term, &sum)) {
            return std::nullopt;
        }
    }
    const Wide divisor = kWidePowers[static_cast<std::size_t>(-least)];
    const Wide ceiling = sum / divisor + (sum % divisor != 0 ? 1 : 0);
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    return ceiling > kMax ? kMax : static_cast<std::uint64_t>(ceiling);
}

} // namespace

std::uint64_t CeilOfSum(const std::vector<std::pair<Decimal, Decimal>>& terms, Decimal factor) {
    if (const std::optional<std::uint64_t> sum = CeilOfSumIn128Bits(terms, factor)) {
        return *sum;
    }
    return CeilOfSumInLimbs(terms, factor);
}

} // namespace nvr::plan
