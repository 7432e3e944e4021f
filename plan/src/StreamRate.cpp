// SPDX-License-Identifier: MIT
#include "plan/StreamRate.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "Choices.h"
#include "plan/PlanError.h"
#include "plan/Validate.h"

namespace nvr::plan {

namespace {

// Each table pairs an enum value with its text. The table's order is also the order of the choice
// lists that Texts builds.
template <typename Enum, std::size_t N> using Names = std::array<std::pair<Enum, const char*>, N>;

constexpr Names<RateSource, 3> kSources = {{{RateSource::Table, "table"},
                                            {RateSource::Given, "given"},
                                            {RateSource::Estimated, "estimated"}}};
constexpr Names<Codec, 5> kCodecs = {{{Codec::H264, "h264"},
                                      {Codec::H265, "h265"},
                                      {Codec::Mjpeg, "mjpeg"},
                                      {Codec::H264Smart, "h264-smart"},
                                      {Codec::H265Smart, "h265-smart"}}};
constexpr Names<Scene, 3> kScenes = {
    {{Scene::Low, "low"}, {Scene::Medium, "medium"}, {Scene::High, "high"}}};
constexpr Names<Recording, 3> kRecordings = {{{Recording::Continuous, "continuous"},
                                              {Recording::Motion, "motion"},
                                              {Recording::Schedule, "schedule"}}};

// A value missing from the table gives an empty view.
template <typename Enum, std::size_t N>
std::string_view NameOf(const Names<Enum, N>& names, Enum value) {
    for (const auto& [entry, name] : names) {
        if (entry == value) {
            return name;
        }
    }
    return {};
}

// Matching is exact and case-sensitive, so "H264" is not found.
template <typename Enum, std::size_t N>
std::optional<Enum> FromName(const Names<Enum, N>& names, std::string_view name) {
    for (const auto& [entry, text] : names) {
        if (name == text) {
            return entry;
        }
    }
    return std::nullopt;
}

template <typename Enum, std::size_t N>
std::vector<std::string> Texts(const Names<Enum, N>& names) {
    std::vector<std::string> texts;
    texts.reserve(N);
    for (const auto& entry : names) {
        texts.emplace_back(entry.second);
    }
    return texts;
}

// "must be a, b or c, not "x"".
template <typename Enum, std::size_t N>
std::string Unknown(const Names<Enum, N>& names, std::string_view name) {
    // For example, an unknown scene "huge" gives "must be ", then the scene names joined by
    // OneOfText, then ", not " and the quoted "huge".
    return "must be " + OneOfText(Texts(names)) + ", not " + Quoted(name);
}

// The usual sizes of the megapixel names.
struct Megapixels {
    const char* name;
    PixelSize size;
};
// PixelSizeOf checks these names before trying WxH, so they are accepted without the width and
// height limits being applied.
constexpr std::array<Megapixels, 7> kMegapixels = {{{"2MP", {1920, 1080}},
                                                    {"3MP", {2048, 1536}},
                                                    {"4MP", {2560, 1440}},
                                                    {"5MP", {2592, 1944}},
                                                    {"6MP", {3072, 2048}},
                                                    {"8MP", {3840, 2160}},
                                                    {"12MP", {4000, 3000}}}};

// Leading zeros are refused, so "0" and "0640" fail, as do empty text, trailing characters and
// values too big for an int.
std::optional<int> Digits(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        text.front() == '0') {
        return std::nullopt;
    }
    return number;
}

// "WxH" in digits, whatever the size.
std::optional<PixelSize> WidthByHeight(std::string_view resolution) {
    // The split is at the first lowercase 'x'. An uppercase 'X' fails, and in "1920x1080x2" the
    // height part "1080x2" fails Digits.
    const std::size_t cross = resolution.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = Digits(resolution.substr(0, cross));
    const auto height = Digits(resolution.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return PixelSize{*width, *height};
}

// All four bounds are inclusive.
bool WithinLimits(PixelSize size) {
    return size.width >= kMinWidth && size.width <= kMaxWidth && size.height >= kMinHeight &&
           size.height <= kMaxHeight;
}

// A 1920x1080 stream at 30 fps gets a pixel factor and a frame-rate factor of 1 in EstimatedRate,
// so its estimate is shaped only by the codec, scene and quality factors.
constexpr double kReferencePixels = 1920.0 * 1080.0;
constexpr double kReferenceFrameRate = 30.0;

} // namespace

std::string_view SourceName(RateSource source) {
    return NameOf(kSources, source);
}
std::string_view CodecName(Codec codec) {
    return NameOf(kCodecs, codec);
}
std::string_view SceneName(Scene scene) {
    return NameOf(kScenes, scene);
}
std::string_view RecordingName(Recording recording) {
    return NameOf(kRecordings, recording);
}
std::optional<RateSource> SourceFromName(std::string_view name) {
    return FromName(kSources, name);
}
std::optional<Codec> CodecFromName(std::string_view name) {
    return FromName(kCodecs, name);
}
std::optional<Scene> SceneFromName(std::string_view name) {
    return FromName(kScenes, name);
}
std::optional<Recording> RecordingFromName(std::string_view name) {
    return FromName(kRecordings, name);
}
std::string UnknownSourceText(std::string_view name) {
    return Unknown(kSources, name);
}
std::string UnknownCodecText(std::string_view name) {
    return Unknown(kCodecs, name);
}
std::string UnknownSceneText(std::string_view name) {
    return Unknown(kScenes, name);
}
std::string UnknownRecordingText(std::string_view name) {
    return Unknown(kRecordings, name);
}

// Returns nullopt when the text is neither a megapixel name nor a WxH size within the limits.
std::optional<PixelSize> PixelSizeOf(std::string_view resolution) {
    for (const Megapixels& entry : kMegapixels) {
        if (resolution == entry.name) {
            return entry.size;
        }
    }
    const auto size = WidthByHeight(resolution);
    if (!size || !WithinLimits(*size)) {
        return std::nullopt;
    }
    return size;
}

// An empty result means the resolution is valid. Well-formed WxH text that lies outside the limits
// gets a range message; any other text gets the format message.
std::string PixelSizeFault(std::string_view resolution) {
    if (PixelSizeOf(resolution)) {
        return {};
    }
    const std::string limits = std::to_string(kMinWidth) + "x" + std::to_string(kMinHeight) +
                               " to " + std::to_string(kMaxWidth) + "x" +
                               std::to_string(kMaxHeight);
    if (WidthByHeight(resolution)) {
        return "must lie within " + limits + ", not " + std::string(resolution);
    }
    return "must be WIDTHxHEIGHT (" + limits + ") or 2MP, 3MP, 4MP, 5MP, 6MP, 8MP or 12MP, not " +
           Quoted(resolution);
}

// The list is built once, on the first call, and C++ guarantees that initialization is
// thread-safe. The returned reference stays valid for the rest of the program.
const std::vector<std::string>& SourceTexts() {
    static const std::vector<std::string> texts = Texts(kSources);
    return texts;
}
const std::vector<std::string>& CodecTexts() {
    static const std::vector<std::string> texts = Texts(kCodecs);
    return texts;
}
const std::vector<std::string>& SceneTexts() {
    static const std::vector<std::string> texts = Texts(kScenes);
    return texts;
}
const std::vector<std::string>& RecordingTexts() {
    static const std::vector<std::string> texts = Texts(kRecordings);
    return texts;
}

// A non-table source offers the seven megapixel names, then 640x360 and 1280x720, then each
// megapixel size written as WxH. That makes 16 entries, matching the reserve of 2 * 7 + 2.
std::vector<std::string> ResolutionChoices(RateSource source) {
    if (source == RateSource::Table) {
        return ResolutionTexts();
    }
    std::vector<std::string> choices;
    choices.reserve(2 * kMegapixels.size() + 2);
    for (const Megapixels& entry : kMegapixels) {
        choices.emplace_back(entry.name);
    }
    choices.emplace_back("640x360");
    choices.emplace_back("1280x720");
    for (const Megapixels& entry : kMegapixels) {
        choices.push_back(std::to_string(entry.size.width) + "x" +
                          std::to_string(entry.size.height));
    }
    return choices;
}

// Every whole rate from kMinFrameRate to kMaxFrameRate inclusive is offered.
std::vector<int> FrameRateChoices(RateSource source, std::string_view resolution) {
    if (source == RateSource::Table) {
        return OfferedFrameRates(resolution);
    }
    std::vector<int> rates;
    for (int rate = kMinFrameRate; rate <= kMaxFrameRate; ++rate) {
        rates.push_back(rate);
    }
    return rates;
}

// This function and MainStream copy the same eight fields. A field that is added to Stream but
// missed in either one would be lost when SetResolution(Camera&) copies the stream out and back.
void SetMainStream(Camera& camera, const Stream& stream) {
    camera.source = stream.source;
    camera.resolution = stream.resolution;
    camera.quality = stream.quality;
    camera.frameRate = stream.frameRate;
    camera.codec = stream.codec;
    camera.scene = stream.scene;
    camera.bitRate = stream.bitRate;
    camera.peakBitRate = stream.peakBitRate;
}

// Quality, bitRate and peakBitRate are left at Stream's defaults.
Stream NewSecondStream() {
    Stream stream;
    stream.source = RateSource::Estimated;
    stream.resolution = "640x360";
    stream.frameRate = 15;
    stream.codec = Codec::H264;
    stream.scene = Scene::Medium;
    return stream;
}

Stream MainStream(const Camera& camera) {
    Stream stream;
    stream.source = camera.source;
    stream.resolution = camera.resolution;
    stream.quality = camera.quality;
    stream.frameRate = camera.frameRate;
    stream.codec = camera.codec;
    stream.scene = camera.scene;
    stream.bitRate = camera.bitRate;
    stream.peakBitRate = camera.peakBitRate;
    return stream;
}

// When the resolution cannot be read, a default StreamRate is returned. Otherwise the average is
// referenceKbps times (pixels / 1920x1080) raised to pixelExponent, times fps / 30, times the
// codec, scene and quality factors. For example, 1920x1080 at 15 fps gives referenceKbps * 0.5 *
// codec * scene * quality.
StreamRate EstimatedRate(const Stream& stream, const BitRateModel& model) {
    const std::optional<PixelSize> size = PixelSizeOf(stream.resolution);
    if (!size) {
        return {};
    }
    const double pixels = static_cast<double>(size->width) * static_cast<double>(size->height);
    // An unknown quality falls back to the factor at position 0.
    const double quality =
        model.quality[static_cast<std::size_t>(QualityPosition(stream.quality).value_or(0))];
    StreamRate rate;
    // The codec and scene factors are indexed by enum value, so the model's arrays must follow the
    // enums' order.
    rate.averageKbps = model.referenceKbps *
                       std::pow(pixels / kReferencePixels, model.pixelExponent) *
                       (stream.frameRate / kReferenceFrameRate) *
                       model.codec[static_cast<std::size_t>(stream.codec)] *
                       model.scene[static_cast<std::size_t>(stream.scene)] * quality;
    rate.peakKbps = rate.averageKbps * model.peakFactor;
    return rate;
}

// An explicit peak is used as given; otherwise the peak is derived from the bit rate. For example,
// a bitRate of 4000 with a peakFactor of 1.5 gives a peak of 6000.
StreamRate GivenRate(const Stream& stream, const BitRateModel& model) {
    return StreamRate{stream.bitRate,
                      stream.peakBitRate.value_or(stream.bitRate * model.peakFactor)};
}

} // namespace nvr::plan
