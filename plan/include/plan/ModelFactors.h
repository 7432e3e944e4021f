// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plan/Plan.h"

// The factors of the bit-rate estimate one by one, each with the key plan files and nvr-estimate's
// --model name it by and the range a plan may set it within: read, checked and edited from this
// one list.
namespace nvr::plan {

struct ModelFactor {
    std::string key; // "reference-bit-rate", "codec.h265", "quality.High"
    double minimum = 0.0;
    double maximum = 0.0;
};

// In BitRateModel's order: the reference rate, the pixel exponent, the peak factor, then the
// codecs, scenes and qualities in their own orders.
const std::vector<ModelFactor>& ModelFactors();

// The value of factor `factor` (a position in ModelFactors()).
double FactorValue(const BitRateModel& model, std::size_t factor);
void SetFactor(BitRateModel& model, std::size_t factor, double value);

// What a report says of a plan that sets factors of its own.
inline constexpr char kModelChangedText[] =
    "Bit-rate model: changed by the plan's model section; estimated rates use its factors.";

} // namespace nvr::plan
