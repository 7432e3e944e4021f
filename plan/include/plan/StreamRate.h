// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// Every name the FromName functions take, in the order of the enumeration.
const std::vector<std::string>& SourceTexts();
const std::vector<std::string>& CodecTexts();
const std::vector<std::string>& SceneTexts();
const std::vector<std::string>& RecordingTexts();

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

// The resolutions offered for a stream of the source: the window's five for the table; otherwise
// the megapixel names, then the common sizes of a second stream (640x360, 1280x720) and of each
// megapixel name, any other size within the limits being typed.
std::vector<std::string> ResolutionChoices(RateSource source);
// The frame rates a stream of the source may have: the window's list at the resolution for the
// table (empty for a resolution the window does not offer), kMinFrameRate to kMaxFrameRate
// otherwise.
std::vector<int> FrameRateChoices(RateSource source, std::string_view resolution);

// The main stream of a camera as a stream of its own, and the camera with its main stream's
// settings set to those of `stream`.
Stream MainStream(const Camera& camera);
void SetMainStream(Camera& camera, const Stream& stream);
// A second stream as it starts when a camera is given one: a small picture, recorded all day
// beside a main stream on events: estimated, 640x360, H.264, 15 fps, medium scene.
Stream NewSecondStream();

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
