// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plan/Plan.h"

// The bit rate of a camera's stream from its three sources, and the names and limits of the
// settings that decide it. docs/bit-rate-model.md writes the estimate down with its sources.
namespace nvr::plan {

// The frame rates a given or estimated stream may have; a table stream has the window's list.
inline constexpr int kMinFrameRate = 1;
inline constexpr int kMaxFrameRate = 60;
// The picture sizes an estimated stream may have, by width and height.
inline constexpr int kMinWidth = 320;
inline constexpr int kMinHeight = 240;
inline constexpr int kMaxWidth = 7680;
inline constexpr int kMaxHeight = 4320;
// A given rate: more than 0 and at most this many kbit/s (10 Gbit/s).
inline constexpr double kMaxGivenKbps = 10'000'000.0;
// What audio adds where it is on, as the window counts it.
inline constexpr double kAudioKbps = 64.0;
// Model factors a plan may set lie in this range; the reference rate in kbit/s lies within
// 1 to kMaxGivenKbps.
inline constexpr double kMinFactor = 0.01;
inline constexpr double kMaxFactor = 100.0;
inline constexpr double kMaxPixelExponent = 2.0;

// "table", "given", "estimated"; "h264", "h265", "mjpeg", "h264-smart", "h265-smart";
// "low", "medium", "high"; "continuous", "motion", "schedule".
std::string_view SourceName(RateSource source);
std::string_view CodecName(Codec codec);
std::string_view SceneName(Scene scene);
std::string_view RecordingName(Recording recording);
std::optional<RateSource> SourceFromName(std::string_view name);
std::optional<Codec> CodecFromName(std::string_view name);
std::optional<Scene> SceneFromName(std::string_view name);
std::optional<Recording> RecordingFromName(std::string_view name);
// "must be table, given or estimated, not "x"": every name the FromName function takes.
std::string UnknownSourceText(std::string_view name);
std::string UnknownCodecText(std::string_view name);
std::string UnknownSceneText(std::string_view name);
std::string UnknownRecordingText(std::string_view name);

struct PixelSize {
    int width = 0;
    int height = 0;
};
// "2560x1440", or a megapixel name "2MP", "3MP", "4MP", "5MP", "6MP", "8MP", "12MP" as its common
// size; none for any other text or a size outside kMinWidth x kMinHeight to kMaxWidth x
// kMaxHeight.
std::optional<PixelSize> PixelSizeOf(std::string_view resolution);
// What is wrong with the resolution of a given or estimated stream; empty when nothing is.
std::string PixelSizeFault(std::string_view resolution);

// The main stream of a camera as a stream of its own.
Stream MainStream(const Camera& camera);

// A stream's rates in kbit/s, without audio: the average, which storage counts, and the peak,
// which the network must carry.
struct StreamRate {
    double averageKbps = 0.0;
    double peakKbps = 0.0;
};
// The estimate of the model: reference x (pixels / 1920x1080)^exponent x fps / 30 x codec x
// scene x quality, on average; its peak the average times the peak factor.
StreamRate EstimatedRate(const Stream& stream, const BitRateModel& model);
// A given rate: its average, and its peak or, without one, the average times the peak factor.
StreamRate GivenRate(const Stream& stream, const BitRateModel& model);

} // namespace nvr::plan
