// SPDX-License-Identifier: MIT
#include "plan/Rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "plan/Validate.h"

namespace nvr::plan {

std::size_t CharacterCount(std::string_view text) {
    // A UTF-8 continuation byte is 10xxxxxx; every other byte begins a character.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    }));
}

bool IsChannelCount(int channels) {
    return channels >= kMinChannels && channels <= kMaxChannels;
}

std::string ChannelCountsText() {
    return std::to_string(kMinChannels) + " to " + std::to_string(kMaxChannels);
}

int MaxChannels() {
    return kMaxChannels;
}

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

void SetResolution(Camera& camera, const std::string& resolution) {
    Stream stream = MainStream(camera);
    SetResolution(stream, resolution);
    SetMainStream(camera, stream);
}

std::string RecorderTitle(const Recorder& recorder, std::size_t position) {
    return recorder.name.empty() ? "Recorder " + std::to_string(position + 1) : recorder.name;
}

std::string CameraTitle(const Camera& camera, std::size_t position) {
    return camera.name.empty() ? "Camera " + std::to_string(position + 1) : camera.name;
}

std::string MbitText(double mbitPerSecond) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), mbitPerSecond,
                                      std::chars_format::fixed, 3);
    return std::string(buffer.data(), result.ptr);
}

namespace {

// The shortest decimal text that reads back as the same double, without an exponent: 2.5, 100.
std::string Shortest(double value) {
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

constexpr double kMbitPerGbit = 1000.0;
constexpr std::string_view kMbitUnit = " Mbit/s";
constexpr std::string_view kGbitUnit = " Gbit/s";

} // namespace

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

std::optional<PoeLevel> PoeLevelForClass(int poeClass) {
    for (const PoeLevel& level : kPoeLevels) {
        if (poeClass <= level.highestClass) {
            return level;
        }
    }
    return std::nullopt;
}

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
    return level ? level->name : std::string_view("none");
}

std::string PoeStandardNamesText() {
    std::string text;
    for (std::size_t index = 0; index < kPoeLevels.size(); ++index) {
        text += index == 0 ? "" : index + 1 == kPoeLevels.size() ? " or " : ", ";
        text += kPoeLevels[index].name;
    }
    return text;
}

std::string ChannelsText(int channels) {
    return std::to_string(channels) + (channels == 1 ? " channel" : " channels");
}

} // namespace nvr::plan
