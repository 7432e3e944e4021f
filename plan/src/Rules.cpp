// SPDX-License-Identifier: MIT
#include "plan/Rules.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "plan/Validate.h"

namespace nvr::plan {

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

std::string ChannelsText(int channels) {
    return std::to_string(channels) + (channels == 1 ? " channel" : " channels");
}

} // namespace nvr::plan
