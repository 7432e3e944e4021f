// SPDX-License-Identifier: MIT
#include "CoreCalls.h"

#include <string>

#include "core/BitRateTable.h"
#include "core/ChannelVolume.h"
#include "core/DoubleParts.h"
#include "core/FixedDecimal.h"
#include "core/NumberText.h"
#include "core/Storage.h"

namespace nvr::plan::core_calls {

using namespace ::nvr::core;

namespace {

// The core's texts are wide; every one of them is ASCII.
std::string Narrow(std::wstring_view text) {
    // The conversion is per character, so the length is unchanged and each wide char is simply
    // cast to char.
    return std::string(text.begin(), text.end());
}

// Each byte becomes one wide char, which keeps ASCII text as it was.
std::wstring Widen(std::string_view text) {
    return std::wstring(text.begin(), text.end());
}

// Narrow copies of the core's texts, made once.
template <std::size_t N>
std::vector<std::string> Narrowed(const std::array<std::wstring_view, N>& texts) {
    // This keeps the core's order, so a position here is the core's index.
    std::vector<std::string> list;
    list.reserve(N);
    for (const std::wstring_view text : texts) {
        list.push_back(Narrow(text));
    }
    return list;
}

} // namespace

const std::vector<std::string>& ResolutionNames() {
    // Being a function-local static, the list is built once on first call, with initialization
    // that C++ makes safe across threads, and the same reference is returned after.
    static const std::vector<std::string> names = Narrowed(::nvr::core::ResolutionTexts);
    return names;
}

const std::vector<std::string>& QualityNames() {
    static const std::vector<std::string> names = Narrowed(::nvr::core::QualityTexts);
    return names;
}

const std::vector<int>& FrameRates() {
    // std::stoi reads each text's leading number and throws if a text starts with none.
    static const std::vector<int> rates = [] {
        std::vector<int> list;
        list.reserve(FrameRateTexts.size());
        for (const std::wstring_view text : FrameRateTexts) {
            list.push_back(std::stoi(Narrow(text)));
        }
        return list;
    }();
    return rates;
}

// The positions go straight into the core's typed indices with no range check here.
bool RateOffered(int resolution, int frameRatePosition) {
    return IsFrameRateOffered(ResolutionIndex{resolution}, FrameRateIndex{frameRatePosition});
}

// Volume and bit rate come from two core calls given the same indices, and audio is counted only
// in the volume call, which is why the bit rate adds it separately below.
ChannelFigures EstimateCamera(int channels, int quality, int resolution, int frameRatePosition,
                              bool audio) {
    const ChannelVolume volume =
        EstimateChannel(channels, QualityIndex{quality}, ResolutionIndex{resolution},
                        FrameRateIndex{frameRatePosition}, audio);
    const double rate = BitRateKbps(channels, QualityIndex{quality}, ResolutionIndex{resolution},
                                    FrameRateIndex{frameRatePosition});
    ChannelFigures figures;
    figures.kbPerHour = volume.KBPerHour;
    figures.kbPerDay = volume.KBPerDay;
    // Audio's bit rate is the one the core's audio volume stands for.
    const double audioKbps =
        (audio && rate != 0.0) ? static_cast<double>(AudioKBPerHour) / KBPerHourPerKbps : 0.0;
    // Audio's share is added only when audio is on and the table has a rate, so a combination with
    // no rate keeps kbps at 0 even with audio.
    figures.kbps = rate + audioKbps;
    return figures;
}

const std::vector<std::string>& DiskLabels() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> list;
        list.reserve(std::size(DiskSizeLabels));
        for (const auto& entry : DiskSizeLabels) {
            list.push_back(Narrow(entry.text));
        }
        return list;
    }();
    return labels;
}

std::uint64_t LabelCapacityKB(std::string_view label) {
    return CapacityFromLabel(Widen(label));
}

std::uint64_t TypedCapacityKB(std::string_view digits) {
    return CapacityFromCustomText(Widen(digits));
}

// The core's record is copied into the plan's own struct, so no core type leaks to callers.
FullTime TimeUntilFull(std::uint64_t capacityKB, double kbPerHour) {
    const FullRecordTime time = ComputeFullRecordTime(capacityKB, kbPerHour);
    return FullTime{time.Hours, time.Days};
}

double MBFromKB(double kb) {
    return KBToMB(kb);
}

double GBFromKB(double kb) {
    return KBToGB(kb);
}

std::string NumberText(double value) {
    return ::nvr::core::NumberText(value);
}

std::string HoursText(double hours) {
    return Narrow(FormatHours(hours));
}

std::string DaysText(double days) {
    return Narrow(FormatDays(days));
}

// The plan's copy of the parts is rebuilt field by field, and none passes through.
std::optional<DoubleParts> PartsOf(double value) {
    const std::optional<::nvr::core::DoubleParts> parts = ::nvr::core::PartsOf(value);
    if (!parts) {
        return std::nullopt;
    }
    return DoubleParts{parts->significand, parts->exponent};
}

// The tie rule is fixed to round half to even; callers choose only the decimals.
std::to_chars_result FixedChars(char* first, char* last, double value, int decimals) {
    return ::nvr::core::FixedChars(first, last, value, decimals, Tie::ToEven);
}

} // namespace nvr::plan::core_calls
