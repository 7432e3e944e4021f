// SPDX-License-Identifier: MIT
#include "plan/Rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "CoreCalls.h"
#include "plan/PlanError.h"
#include "plan/Validate.h"

namespace nvr::plan {

// Each byte that is not a UTF-8 continuation byte adds one, so "é" (0xC3 0xA9) counts 1: 0xC3 &
// 0xC0 is 0xC0, but 0xA9 & 0xC0 is 0x80. A stray lead byte in malformed text still counts as a
// character.
std::size_t CharacterCount(std::string_view text) {
    // A UTF-8 continuation byte is 10xxxxxx; every other byte begins a character.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    }));
}

// Both bounds are inclusive, and ChannelCountsText prints the same two constants for messages
// about this range.
bool IsChannelCount(int channels) {
    return channels >= kMinChannels && channels <= kMaxChannels;
}

std::string ChannelCountsText() {
    return std::to_string(kMinChannels) + " to " + std::to_string(kMaxChannels);
}

int MaxChannels() {
    return kMaxChannels;
}

// Setting the same resolution again returns early, so a frame rate already chosen is kept. Only a
// Table-sourced stream has its rate reset, to the first rate offered for the new resolution; given
// and estimated streams keep theirs.
void SetResolution(Stream& stream, const std::string& resolution) {
    if (stream.resolution == resolution) {
        return;
    }
    stream.resolution = resolution;
    if (stream.source != RateSource::Table) {
        return;
    }
    const std::vector<int> offered = OfferedFrameRates(resolution);
    // An unknown resolution offers nothing; the rate stays, and the plan's rules name the fault.
    if (!offered.empty()) {
        stream.frameRate = offered.front();
    }
}

// The main stream's fields are copied out of the camera, the Stream rule above is applied, and the
// result is written back. This relies on MainStream and SetMainStream copying the same fields.
void SetResolution(Camera& camera, const std::string& resolution) {
    Stream stream = MainStream(camera);
    SetResolution(stream, resolution);
    SetMainStream(camera, stream);
}

// The position is zero-based, so an unnamed first recorder is titled "Recorder 1".
std::string RecorderTitle(const Recorder& recorder, std::size_t position) {
    return recorder.name.empty() ? "Recorder " + std::to_string(position + 1) : recorder.name;
}

std::string CameraTitle(const Camera& camera, std::size_t position) {
    return camera.name.empty() ? "Camera " + std::to_string(position + 1) : camera.name;
}

// The fixed-point text has kMbitDecimals decimals and runs from the buffer's start up to the end
// pointer that FixedChars returns.
std::string MbitText(double mbitPerSecond) {
    std::array<char, 32> buffer{};
    const auto result = core_calls::FixedChars(buffer.data(), buffer.data() + buffer.size(),
                                               mbitPerSecond, kMbitDecimals);
    return std::string(buffer.data(), result.ptr);
}

namespace {

// The shortest decimal text that reads back as the same double, without an exponent: 2.5, 100.
std::string Shortest(double value) {
    // Fixed notation of a large double can run to more than 300 digits, since the largest double
    // is about 1.8e308, so the buffer is far larger than usual. With no precision given, to_chars
    // writes the shortest text that reads back exactly.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

constexpr double kMbitPerGbit = 1000.0;
constexpr std::string_view kMbitUnit = " Mbit/s";
constexpr std::string_view kGbitUnit = " Gbit/s";

} // namespace

// Gbit/s is used only from 1000 up, and only when multiplying back gives exactly the same value,
// so CapacityFromText recovers the same Mbit figure. For example, 2500 becomes "2.5 Gbit/s" and
// 800 becomes "800 Mbit/s".
std::string CapacityText(double mbps) {
    const double gbps = mbps / kMbitPerGbit;
    if (mbps >= kMbitPerGbit && gbps * kMbitPerGbit == mbps) {
        return Shortest(gbps) + std::string(kGbitUnit);
    }
    return Shortest(mbps) + std::string(kMbitUnit);
}

std::optional<double> CapacityFromText(std::string_view text) {
    double number = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
    if (error != std::errc() || !std::isfinite(number)) {
        return std::nullopt;
    }
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (unit == kMbitUnit) {
        return number;
    }
    if (unit == kGbitUnit) {
        return number * kMbitPerGbit;
    }
    return std::nullopt;
}

std::optional<PoeLevel> PoeLevelOf(PoeStandard standard) {
    for (const PoeLevel& level : kPoeLevels) {
        if (level.standard == standard) {
            return level;
        }
    }
    return std::nullopt;
}

// Returns the first level, in table order, whose highestClass is not below poeClass. A class above
// every level gives nullopt.
std::optional<PoeLevel> PoeLevelForClass(int poeClass) {
    for (const PoeLevel& level : kPoeLevels) {
        if (poeClass <= level.highestClass) {
            return level;
        }
    }
    return std::nullopt;
}

// Returns the first level, in table order, whose deviceWatts is not below the device's draw. A
// draw above every level gives nullopt.
std::optional<PoeLevel> PoeLevelForWatts(double deviceWatts) {
    for (const PoeLevel& level : kPoeLevels) {
        if (deviceWatts <= level.deviceWatts) {
            return level;
        }
    }
    return std::nullopt;
}

std::optional<PoeStandard> PoeStandardFromName(std::string_view name) {
    for (const PoeLevel& level : kPoeLevels) {
        if (level.name == name) {
            return level.standard;
        }
    }
    return std::nullopt;
}

std::string_view PoeStandardName(PoeStandard standard) {
    const std::optional<PoeLevel> level = PoeLevelOf(standard);
    // A standard with no entry in kPoeLevels is named "none".
    return level ? level->name : std::string_view("none");
}

std::string PoeStandardNamesText() {
    std::vector<std::string> names;
    names.reserve(kPoeLevels.size());
    for (const PoeLevel& level : kPoeLevels) {
        names.emplace_back(level.name);
    }
    return OneOfText(names);
}

std::string ChannelsText(int channels) {
    // Only exactly 1 takes the singular; 0 gives "0 channels".
    return std::to_string(channels) + (channels == 1 ? " channel" : " channels");
}

} // namespace nvr::plan

namespace nvr::plan {

namespace {

// Only spaces are trimmed, not tabs. Text made only of spaces gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The whole trimmed piece must be digits: trailing characters, an empty piece, zero, negatives and
// numbers above kMaxChannels all give nullopt.
std::optional<int> CameraNumber(std::string_view text) {
    text = Trimmed(text);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || number < 1 ||
        number > kMaxChannels) {
        return std::nullopt;
    }
    return number;
}

} // namespace

// Parses text such as "1-3, 5" into {1, 2, 3, 5}. Blank text gives an empty list rather than
// nullopt. Order and duplicates are kept as written, so "3,1,3" gives {3, 1, 3}.
std::optional<std::vector<int>> CameraNumbersFromText(std::string_view text) {
    std::vector<int> numbers;
    if (Trimmed(text).empty()) {
        return numbers;
    }
    // The loop runs while start is at most the size, so a trailing comma yields an empty final
    // piece, which fails. After the last piece, comma equals the size and start passes it, which
    // ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view piece = text.substr(start, comma - start);
        // Only the first dash splits a piece, so in "1-2-3" the part "2-3" fails as a number.
        const std::size_t dash = piece.find('-');
        const std::optional<int> first = CameraNumber(piece.substr(0, dash));
        const std::optional<int> last =
            dash == std::string_view::npos ? first : CameraNumber(piece.substr(dash + 1));
        // A reversed range such as "5-3" fails the whole text rather than being swapped.
        if (!first || !last || *last < *first) {
            return std::nullopt;
        }
        for (int number = *first; number <= *last; ++number) {
            numbers.push_back(number);
        }
        start = comma + 1;
    }
    return numbers;
}

// Runs of three or more numbers, each one more than the last, become "a-b", while pairs stay
// separate: {1, 2, 3, 5, 6} gives "1-3, 5, 6". The input is not sorted first, and the output reads
// back through CameraNumbersFromText.
std::string CameraNumbersText(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t at = 0; at < numbers.size();) {
        std::size_t end = at + 1;
        while (end < numbers.size() && numbers[end] == numbers[end - 1] + 1) {
            ++end;
        }
        // Appended piece by piece: GCC 12 at -O3 takes "literal" + std::string for an
        // overlapping copy (-Wrestrict).
        const auto piece = [&text](int number) {
            if (!text.empty()) {
                text += ", ";
            }
            text += std::to_string(number);
        };
        if (end - at >= 3) {
            piece(numbers[at]);
            text += '-';
            text += std::to_string(numbers[end - 1]);
        } else {
            for (std::size_t i = at; i < end; ++i) {
                piece(numbers[i]);
            }
        }
        at = end;
    }
    return text;
}

} // namespace nvr::plan
