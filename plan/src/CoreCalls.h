// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one place where the plan library calls the estimation core, in plain ints and narrow texts,
// so that everything else of the library is written against one small, stable surface.
namespace nvr::plan::core_calls {

// One camera channel as the window's CALCULATE computes it.
struct ChannelFigures {
    double kbPerHour = 0.0; // 0: the tables hold no rate
    double kbPerDay = 0.0;  // 24 hours of it
    double kbps = 0.0;      // the table's rate plus audio's, 0 without a rate
};

// The resolutions and qualities, in the window's order.
const std::vector<std::string>& ResolutionNames();
const std::vector<std::string>& QualityNames();

// The frame rates of the full list, in its order; a position is the rate's table index.
const std::vector<int>& FrameRates();
// Whether the window offers this frame-rate position at this resolution.
bool RateOffered(int resolution, int frameRatePosition);

ChannelFigures EstimateCamera(int channels, int quality, int resolution, int frameRatePosition,
                              bool audio);

// The disk-size labels, in the list's order, and the capacity of one of them (0 for any other
// text); the capacity of a number of GB typed as digits, read as the window reads it.
const std::vector<std::string>& DiskLabels();
std::uint64_t LabelCapacityKB(std::string_view label);
std::uint64_t TypedCapacityKB(std::string_view digits);

struct FullTime {
    double hours = 0.0;
    double days = 0.0;
};
FullTime TimeUntilFull(std::uint64_t capacityKB, double kbPerHour);

double MBFromKB(double kb);
double GBFromKB(double kb);

// The window's texts: "%5.2f", and the same followed by " Hour" or " Day".
std::string NumberText(double value);
std::string HoursText(double hours);
std::string DaysText(double days);

// A finite double exactly as significand x 2^exponent, its sign left out (core/DoubleParts.h);
// none for an infinity or NaN.
struct DoubleParts {
    std::uint64_t significand = 0; // below 2^53; at least 2^52 for a normal number
    int exponent = 0;
};
std::optional<DoubleParts> PartsOf(double value);

// `value` with `decimals` (0 to 4) decimals, the same text as
// std::to_chars(first, last, value, std::chars_format::fixed, decimals) gives, in far fewer steps.
std::to_chars_result FixedChars(char* first, char* last, double value, int decimals);

} // namespace nvr::plan::core_calls
