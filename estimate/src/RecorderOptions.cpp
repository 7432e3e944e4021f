// SPDX-License-Identifier: MIT
#include "RecorderOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <functional>
#include <type_traits>

#include "plan/CameraPresets.h"
#include "plan/CommonSettings.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/ModelFactors.h"
#include "plan/RecorderPresets.h"
#include "plan/RecordingTime.h"
#include "plan/Rules.h"
#include "plan/StreamRate.h"
#include "plan/Validate.h"

namespace nvr::estimate {

namespace {

template <typename Number> std::optional<Number> NumberFrom(const std::string& text) {
    Number number{};
    const char* const end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return number;
}

// Collects the faults of the options, each placed as the plan's own faults are.
class Faults {
public:
    void Add(std::optional<int> camera, const std::string& field, std::string message) {
        std::optional<std::size_t> position;
        if (camera) {
            position = static_cast<std::size_t>(*camera - 1);
        }
        m_errors.push_back(
            plan::PlanError{std::size_t{0}, {}, position, {}, field, std::move(message)});
    }
    plan::PlanErrors& Errors() { return m_errors; }

private:
    plan::PlanErrors m_errors;
};

// Reads one KEY=VALUE of a second stream into `stream`; false for an unknown key or value.
bool SetStreamKey(plan::Stream& stream, std::string_view key, const std::string& value) {
    namespace keys = plan::keys;
    if (key == keys::kSource) {
        const auto source = plan::SourceFromName(value);
        stream.source = source.value_or(stream.source);
        return source.has_value();
    }
    if (key == keys::kCodec) {
        const auto codec = plan::CodecFromName(value);
        stream.codec = codec.value_or(stream.codec);
        return codec.has_value();
    }
    if (key == keys::kScene) {
        const auto scene = plan::SceneFromName(value);
        stream.scene = scene.value_or(stream.scene);
        return scene.has_value();
    }
    if (key == keys::kResolution) {
        stream.resolution = value;
        return true;
    }
    if (key == keys::kQuality) {
        stream.quality = value;
        return true;
    }
    if (key == keys::kFrameRate) {
        const auto rate = NumberFrom<int>(value);
        stream.frameRate = rate.value_or(0);
        return rate.has_value();
    }
    if (key == keys::kBitRate || key == keys::kPeakBitRate) {
        const auto rate = NumberFrom<double>(value);
        if (key == keys::kBitRate) {
            stream.bitRate = rate.value_or(0.0);
        } else {
            stream.peakBitRate = rate;
        }
        return rate.has_value();
    }
    return false;
}

// "source=given,bit-rate=512": a second stream's keys, each as a plan file names it.
std::optional<plan::Stream> StreamFromText(const std::string& text) {
    plan::Stream stream;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos ||
            !SetStreamKey(stream, std::string_view(pair).substr(0, equals),
                          pair.substr(equals + 1))) {
            return std::nullopt;
        }
        start = end + 1;
    }
    return stream;
}

// One KEY=VALUE of the model: "reference-bit-rate=3000", "codec.h265=0.45".
bool SetModelKey(plan::BitRateModel& model, const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    const std::string key = text.substr(0, equals);
    const auto value = NumberFrom<double>(text.substr(equals + 1));
    if (!value) {
        return false;
    }
    const std::vector<plan::ModelFactor>& factors = plan::ModelFactors();
    for (std::size_t factor = 0; factor < factors.size(); ++factor) {
        if (factors[factor].key == key) {
            plan::SetFactor(model, factor, *value);
            return true;
        }
    }
    return false;
}

// The option of a plan file's key: "--disk" for "disk".
std::string Long(const char* key) {
    return std::string("--") + key;
}

} // namespace

RecorderOptions::RecorderOptions(CLI::App& app) {
    const std::string group = "Recorder (without PLAN)";
    const auto add = [&](const std::string& name, auto& target, const std::string& help) {
        CLI::Option* option = app.add_option(name, target, help)->group(group);
        m_options.push_back(option);
        return option;
    };
    add(Long(plan::keys::kName), m_name, "Name of the recorder");
    add(Long(plan::keys::kChannels), m_channels,
        "Channel count, " + plan::ChannelCountsText() +
            "; more than 8 picks the window's second bit-rate table for table cameras (" +
            std::to_string(plan::Recorder{}.channels) + ")")
        ->type_name("N");
    add(Long(plan::keys::kCameras), m_cameras,
        "Number of cameras, up to the channel count (all channels)")
        ->type_name("N");
    const std::string each = "; N:VALUE for camera N only";
    add(Long(plan::keys::kCameraPresetOption), m_cameraPreset,
        "A camera preset's settings, copied before the other options (see --presets)" + each)
        ->type_name("[N:]NAME")
        ->allow_extra_args(false);
    add(Long(plan::keys::kSource), m_source,
        "Where the bit rate comes from: table (the window's), given (--bit-rate) or estimated "
        "(from resolution, frame rate, codec, scene and quality) (table)" +
            each)
        ->type_name("[N:]SOURCE")
        ->allow_extra_args(false);
    add(Long(plan::keys::kBitRate), m_bitRate,
        "A given camera's average bit rate in kbit/s, more than 0 and at most 10000000" + each)
        ->type_name("[N:]KBPS")
        ->allow_extra_args(false);
    add(Long(plan::keys::kPeakBitRate), m_peakBitRate,
        "A given camera's peak in kbit/s, at least its average (the average x the model's peak "
        "factor, 1.5)" +
            each)
        ->type_name("[N:]KBPS")
        ->allow_extra_args(false);
    add(Long(plan::keys::kCodec), m_codec,
        "h264, h265, mjpeg, h264-smart or h265-smart (h264)" + each)
        ->type_name("[N:]CODEC")
        ->allow_extra_args(false);
    add(Long(plan::keys::kScene), m_scene,
        "The scene's activity: low, medium or high (medium)" + each)
        ->type_name("[N:]SCENE")
        ->allow_extra_args(false);
    add(Long(plan::keys::kRecording), m_recording,
        "continuous (all its hours a day), motion or schedule (continuous)" + each)
        ->type_name("[N:]MODE")
        ->allow_extra_args(false);
    add(Long(plan::keys::kActivityPercent), m_activityPercent,
        "On motion: the share of time with activity, 0 to 100 (30)" + each)
        ->type_name("[N:]PERCENT")
        ->allow_extra_args(false);
    add(Long(plan::keys::kPreRecordSeconds), m_preRecordSeconds,
        "On motion: seconds kept before each event, 0 to 3600 (5)" + each)
        ->type_name("[N:]SECONDS")
        ->allow_extra_args(false);
    add(Long(plan::keys::kPostRecordSeconds), m_postRecordSeconds,
        "On motion: seconds kept after each event, 0 to 3600 (10)" + each)
        ->type_name("[N:]SECONDS")
        ->allow_extra_args(false);
    add(Long(plan::keys::kEventsPerHour), m_eventsPerHour,
        "On motion: events an hour, 0 to 3600 (6)" + each)
        ->type_name("[N:]COUNT")
        ->allow_extra_args(false);
    add(Long(plan::keys::kSchedule), m_schedule,
        "A weekly schedule: blocks \"DAYS FROM-TO [continuous|motion]\" separated by \";\", "
        "such as \"mon-fri 08:00-18:00; sat,sun 00:00-24:00 motion\"; blocks must not "
        "overlap" +
            each)
        ->type_name("[N:]BLOCKS")
        ->allow_extra_args(false);
    add(Long(plan::keys::kSecondStream), m_secondStream,
        "A second stream recorded all day beside the main one, as KEY=VALUE pairs of source, "
        "resolution, quality, frame-rate, codec, scene, bit-rate, peak-bit-rate, such as "
        "\"source=estimated,resolution=640x360,frame-rate=10\"" +
            each)
        ->type_name("[N:]PAIRS")
        ->allow_extra_args(false);
    add(Long(plan::keys::kModel), m_model,
        "A factor of the bit-rate estimate: reference-bit-rate (3400 kbit/s), pixel-exponent "
        "(0.8), peak-factor (1.5), codec.NAME, scene.NAME or quality.NAME (0.01 to 100); the "
        "report then says the model was changed")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    add(Long(plan::keys::kResolution), m_resolution,
        "Table: 1920x1080, 1280x720, 640x352, 640x480 or 704x480; given or estimated: "
        "WIDTHxHEIGHT from 320x240 to 7680x4320 or 2MP, 3MP, 4MP, 5MP, 6MP, 8MP, 12MP "
        "(1920x1080)" +
            each)
        ->type_name("[N:]TEXT")
        ->allow_extra_args(false);
    add(Long(plan::keys::kQuality), m_quality,
        "Highest, High, Standard, Low or Lowest (Highest)" + each)
        ->type_name("[N:]TEXT")
        ->allow_extra_args(false);
    add(Long(plan::keys::kFrameRate), m_frameRate,
        "Table: frames per second as the window offers them at the resolution: 30, 25, 15, 12, "
        "7, 6, 3, 2, 1; 3 and 2 only at 1920x1080 and 640x352; given or estimated: 1 to 60 (30)" +
            each)
        ->type_name("[N:]FPS")
        ->allow_extra_args(false);
    add(Long(plan::keys::kAudio), m_audio, "on or off (on)" + each)
        ->type_name("[N:]on|off")
        ->allow_extra_args(false);
    add(Long(plan::keys::kHoursPerDay), m_hoursPerDay,
        "Hours a day the camera records, 0 to 24 (24)" + each)
        ->type_name("[N:]HOURS")
        ->allow_extra_args(false);
    add("--camera-name", m_cameraName, "Name of camera N")
        ->type_name("N:TEXT")
        ->allow_extra_args(false);
    add(Long(plan::keys::kModelName), m_modelName,
        "The product the camera is, such as \"4 MP dome\", at most " +
            std::to_string(plan::kMaxModelNameCharacters) +
            " characters; shown beside its name, and the bill of materials counts cameras by it" +
            each)
        ->type_name("[N:]TEXT")
        ->allow_extra_args(false);
    add("--off", m_off, "Camera N switched off, as the window's enable box cleared")
        ->type_name("N")
        ->allow_extra_args(false)
        ->delimiter(',');
    m_diskOption = add(Long(plan::keys::kDisk), m_disk,
                       "Disk size as sold: N TB (N x 10^12 bytes) or N GB (N x 10^9), N a "
                       "decimal, 1 GB to 100 TB; digits alone are GB (2 TB)")
                       ->type_name("SIZE");
    add(Long(plan::keys::kDisks), m_disks, "Disks of that size in each RAID group (1)")
        ->type_name("N");
    add(Long(plan::keys::kLayout), m_layout,
        "single (or jbod), raid0, raid1 (mirrors all disks), raid5 (3 or more disks), raid6 "
        "(4 or more), raid10 (an even number, 4 or more) (single)")
        ->type_name("LAYOUT");
    add(Long(plan::keys::kGroups), m_groups, "RAID groups of that layout and size, 1 to 1024 (1)")
        ->type_name("N");
    add(Long(plan::keys::kHotSpares), m_hotSpares, "Hot spares: take bays, add no capacity (0)")
        ->type_name("N");
    add(Long(plan::keys::kReservePercent), m_reservePercent,
        "Share of the usable capacity kept free, 0 to 100 % (0.2 %; 0 with --capacity-rule "
        "window)")
        ->type_name("PERCENT");
    add(Long(plan::keys::kReserveGB), m_reserveGB,
        "GB (1024 x 1024 KB) kept free besides, 0 to 100000 (5 GB; 0 with --capacity-rule "
        "window)")
        ->type_name("GB");
    add(Long(plan::keys::kRetentionDays), m_retentionDays,
        "Days the recordings must be kept: reports the capacity needed and the disks, groups "
        "and bays that hold it")
        ->type_name("DAYS");
    add(Long(plan::keys::kRetentionMarginPercent), m_marginPercent,
        "Safety margin added to what the retention target needs, 0 to 100 % (0)")
        ->type_name("PERCENT");
    add("--limit-cameras", m_limitCameras, "Most cameras the recorder takes (no limit)")
        ->type_name("N");
    add("--limit-incoming-mbps", m_limitMbps,
        "Most incoming bit rate in Mbit/s (1 Mbit = 1000 kbit), against the sum of the cameras' "
        "peak rates (no limit)")
        ->type_name("MBPS");
    add("--limit-bays", m_limitBays,
        "Disk bays: the groups' disks and the hot spares must fit (no limit)")
        ->type_name("N");
    add("--limit-largest-disk", m_limitDisk, "Largest disk size the recorder takes (no limit)")
        ->type_name("SIZE");
    std::string presets;
    for (const plan::RecorderPreset& preset : plan::RecorderPresets()) {
        presets += (presets.empty() ? "" : ", ") + plan::Quoted(preset.name);
    }
    add(Long(plan::keys::kPreset), m_preset,
        "Start from a generic recorder: its channels and limits (" + presets +
            "); the other options change them")
        ->type_name("NAME");
}

bool RecorderOptions::AnyGiven() const {
    return !GivenNames().empty();
}

std::string RecorderOptions::GivenNames() const {
    std::string names;
    for (const CLI::Option* option : m_options) {
        if (option->count() > 0) {
            names += names.empty() ? "" : ", ";
            names += option->get_name();
        }
    }
    return names;
}

std::vector<RecorderOptions::Setting>
RecorderOptions::Split(const std::vector<std::string>& values) {
    std::vector<Setting> settings;
    for (const std::string& value : values) {
        const std::size_t colon = value.find(':');
        if (colon != std::string::npos && colon > 0) {
            if (const auto camera = NumberFrom<int>(value.substr(0, colon))) {
                settings.push_back(Setting{camera, value.substr(colon + 1)});
                continue;
            }
        }
        settings.push_back(Setting{std::nullopt, value});
    }
    return settings;
}

plan::PlanOrErrors RecorderOptions::BuildPlan() const {
    Faults faults;
    plan::Recorder recorder;
    recorder.name = m_name;
    if (!m_preset.empty()) {
        if (const plan::RecorderPreset* preset = plan::FindRecorderPreset(m_preset)) {
            plan::ApplyRecorderPreset(recorder, *preset);
        } else {
            faults.Add(std::nullopt, plan::keys::kPreset,
                       "no recorder preset is named " + plan::Quoted(m_preset));
        }
    }
    if (!m_channels.empty()) {
        if (const auto channels = NumberFrom<int>(m_channels)) {
            recorder.channels = *channels;
        } else {
            faults.Add(std::nullopt, plan::keys::kChannels,
                       "must be " + plan::ChannelCountsText() + ", not " +
                           plan::Quoted(m_channels));
        }
    }
    int cameraCount = recorder.channels;
    if (!m_cameras.empty()) {
        const auto cameras = NumberFrom<int>(m_cameras);
        if (cameras && *cameras >= 0 && *cameras <= recorder.channels) {
            cameraCount = *cameras;
        } else if (cameras && *cameras > recorder.channels) {
            faults.Add(std::nullopt, plan::keys::kCameras,
                       std::to_string(*cameras) + " cameras are more than " +
                           plan::ChannelsText(recorder.channels));
        } else {
            faults.Add(std::nullopt, plan::keys::kCameras,
                       "must be a whole number up to the channel count, not " +
                           plan::Quoted(m_cameras));
        }
    }
    if (cameraCount < 0 || cameraCount > plan::MaxChannels()) {
        cameraCount = 0; // an unknown channel count is reported above
    }
    recorder.cameras.resize(static_cast<std::size_t>(cameraCount));

    // Settings without a camera number are the recorder's, which the plan's rule then gives to
    // each camera that has no setting of its own.
    plan::Camera common;
    unsigned commonGiven = 0;
    std::vector<unsigned> cameraGiven(recorder.cameras.size(), 0U);
    // Applies each setting of one option, once its value is read.
    const auto apply = [&](const std::vector<std::string>& values, const std::string& field,
                           unsigned given,
                           const std::function<bool(const std::string&, plan::Camera&)>& set,
                           const std::string& expected) {
        for (const Setting& setting : Split(values)) {
            if (setting.camera && (*setting.camera < 1 || *setting.camera > cameraCount)) {
                faults.Add(std::nullopt, field,
                           "camera " + std::to_string(*setting.camera) + " is not among the " +
                               std::to_string(cameraCount) + " cameras");
                continue;
            }
            plan::Camera probe;
            if (!set(setting.value, probe)) {
                faults.Add(setting.camera, field,
                           "must be " + expected + ", not " + plan::Quoted(setting.value));
                continue;
            }
            if (setting.camera) {
                const auto camera = static_cast<std::size_t>(*setting.camera - 1);
                set(setting.value, recorder.cameras[camera]);
                cameraGiven[camera] |= given;
            } else {
                set(setting.value, common);
                commonGiven |= given;
            }
        }
    };
    // Texts go into the plan as given; the plan's own rules judge them, as for a plan file.
    const auto asText = [](std::string plan::Camera::*member) {
        return [member](const std::string& value, plan::Camera& camera) {
            camera.*member = value;
            return true;
        };
    };
    const auto asNumber = [](double plan::Camera::*member) {
        return [member](const std::string& value, plan::Camera& camera) {
            const auto number = NumberFrom<double>(value);
            camera.*member = number.value_or(0.0);
            return number.has_value();
        };
    };
    const auto asMotion = [](double plan::Motion::*member) {
        return [member](const std::string& value, plan::Camera& camera) {
            const auto number = NumberFrom<double>(value);
            camera.motion.*member = number.value_or(0.0);
            return number.has_value();
        };
    };
    // A preset's settings come first, so that every other option changes them.
    plan::Presets userPresets;
    if (!m_cameraPreset.empty()) {
        plan::PresetsOrErrors read = plan::ReadUserPresets();
        if (auto* errors = std::get_if<plan::PlanErrors>(&read)) {
            for (plan::PlanError& error : *errors) {
                faults.Add(std::nullopt, plan::keys::kPreset, error.message);
            }
        } else {
            userPresets = std::get<plan::Presets>(std::move(read));
        }
    }
    constexpr unsigned kPresetSettings =
        plan::kResolutionGiven | plan::kQualityGiven | plan::kFrameRateGiven | plan::kAudioGiven |
        plan::kHoursPerDayGiven | plan::kSourceGiven | plan::kCodecGiven | plan::kSceneGiven |
        plan::kBitRateGiven | plan::kPeakBitRateGiven | plan::kRecordingGiven | plan::kMotionGiven |
        plan::kScheduleGiven | plan::kSecondStreamGiven | plan::kPresetGiven;
    apply(
        m_cameraPreset, plan::keys::kPreset, kPresetSettings,
        [&](const std::string& value, plan::Camera& camera) {
            const plan::CameraPreset* preset = plan::FindPreset(userPresets, value);
            if (preset != nullptr) {
                plan::ApplyPreset(camera, *preset);
            }
            return preset != nullptr;
        },
        "the name of a preset (nvr-estimate --presets lists them)");
    apply(
        m_source, plan::keys::kSource, plan::kSourceGiven,
        [](const std::string& value, plan::Camera& camera) {
            const auto source = plan::SourceFromName(value);
            camera.source = source.value_or(camera.source);
            return source.has_value();
        },
        "table, given or estimated");
    apply(m_bitRate, plan::keys::kBitRate, plan::kBitRateGiven, asNumber(&plan::Camera::bitRate),
          "a number of kbit/s");
    apply(
        m_peakBitRate, plan::keys::kPeakBitRate, plan::kPeakBitRateGiven,
        [](const std::string& value, plan::Camera& camera) {
            camera.peakBitRate = NumberFrom<double>(value);
            return camera.peakBitRate.has_value();
        },
        "a number of kbit/s");
    apply(
        m_codec, plan::keys::kCodec, plan::kCodecGiven,
        [](const std::string& value, plan::Camera& camera) {
            const auto codec = plan::CodecFromName(value);
            camera.codec = codec.value_or(camera.codec);
            return codec.has_value();
        },
        "h264, h265, mjpeg, h264-smart or h265-smart");
    apply(
        m_scene, plan::keys::kScene, plan::kSceneGiven,
        [](const std::string& value, plan::Camera& camera) {
            const auto scene = plan::SceneFromName(value);
            camera.scene = scene.value_or(camera.scene);
            return scene.has_value();
        },
        "low, medium or high");
    apply(
        m_recording, plan::keys::kRecording, plan::kRecordingGiven,
        [](const std::string& value, plan::Camera& camera) {
            const auto recording = plan::RecordingFromName(value);
            camera.recording = recording.value_or(camera.recording);
            return recording.has_value();
        },
        "continuous, motion or schedule");
    apply(m_activityPercent, plan::keys::kActivityPercent, plan::kActivityPercentGiven,
          asMotion(&plan::Motion::activityPercent), "a number from 0 to 100");
    apply(m_preRecordSeconds, plan::keys::kPreRecordSeconds, plan::kPreRecordSecondsGiven,
          asMotion(&plan::Motion::preRecordSeconds), "a number of seconds");
    apply(m_postRecordSeconds, plan::keys::kPostRecordSeconds, plan::kPostRecordSecondsGiven,
          asMotion(&plan::Motion::postRecordSeconds), "a number of seconds");
    apply(m_eventsPerHour, plan::keys::kEventsPerHour, plan::kEventsPerHourGiven,
          asMotion(&plan::Motion::eventsPerHour), "a number of events");
    std::string scheduleError;
    apply(
        m_schedule, plan::keys::kSchedule, plan::kScheduleGiven,
        [&](const std::string& value, plan::Camera& camera) {
            camera.schedule = plan::ScheduleFromText(value, scheduleError);
            return scheduleError.empty();
        },
        "blocks \"DAYS FROM-TO [continuous|motion]\" separated by \";\"");
    apply(
        m_secondStream, plan::keys::kSecondStream, plan::kSecondStreamGiven,
        [](const std::string& value, plan::Camera& camera) {
            camera.secondStream = StreamFromText(value);
            return camera.secondStream.has_value();
        },
        "KEY=VALUE pairs of source, resolution, quality, frame-rate, codec, scene, bit-rate, "
        "peak-bit-rate");
    apply(m_modelName, plan::keys::kModelName, plan::kModelNameGiven,
          asText(&plan::Camera::modelName), "");
    apply(m_resolution, plan::keys::kResolution, plan::kResolutionGiven,
          asText(&plan::Camera::resolution), "");
    apply(m_quality, plan::keys::kQuality, plan::kQualityGiven, asText(&plan::Camera::quality), "");
    apply(
        m_frameRate, plan::keys::kFrameRate, plan::kFrameRateGiven,
        [](const std::string& value, plan::Camera& camera) {
            const auto rate = NumberFrom<int>(value);
            camera.frameRate = rate.value_or(0);
            return rate.has_value();
        },
        "a whole number of frames per second");
    apply(
        m_audio, plan::keys::kAudio, plan::kAudioGiven,
        [](const std::string& value, plan::Camera& camera) {
            camera.audio = value == "on";
            return value == "on" || value == "off";
        },
        "on or off");
    apply(
        m_hoursPerDay, plan::keys::kHoursPerDay, plan::kHoursPerDayGiven,
        [](const std::string& value, plan::Camera& camera) {
            const auto hours = NumberFrom<double>(value);
            camera.hoursPerDay = hours.value_or(0.0);
            return hours.has_value();
        },
        "a number of hours from 0 to 24");
    std::vector<std::string> named;
    for (const std::string& value : m_cameraName) {
        // A name is for one camera only: N:TEXT.
        if (Split({value}).front().camera) {
            named.push_back(value);
        } else {
            faults.Add(std::nullopt, "camera-name",
                       "must be N:TEXT, the number of the camera and its name, not " +
                           plan::Quoted(value));
        }
    }
    apply(named, "camera-name", 0U, asText(&plan::Camera::name), "");
    plan::ApplyCommonSettings(recorder.cameras, common, commonGiven, cameraGiven);
    for (const std::string& value : m_off) {
        const auto camera = NumberFrom<int>(value);
        if (!camera || *camera < 1 || *camera > cameraCount) {
            faults.Add(std::nullopt, "off",
                       "must be a camera number from 1 to " + std::to_string(cameraCount) +
                           ", not " + plan::Quoted(value));
            continue;
        }
        recorder.cameras[static_cast<std::size_t>(*camera - 1)].enabled = false;
    }

    if (m_diskOption->count() > 0) {
        recorder.storage.disk = m_disk; // an empty size too, which the plan's rules refuse
    }
    if (!m_disks.empty()) {
        if (const auto disks = NumberFrom<int>(m_disks)) {
            recorder.storage.disks = *disks;
        } else {
            faults.Add(std::nullopt, plan::keys::kDisks,
                       "must be a whole number of disks, not " + plan::Quoted(m_disks));
        }
    }
    if (!m_layout.empty()) {
        if (const auto layout = plan::LayoutFromName(m_layout)) {
            recorder.storage.layout = *layout;
        } else {
            faults.Add(std::nullopt, plan::keys::kLayout, plan::UnknownLayoutText(m_layout));
        }
    }
    // A number into `target`, or a fault naming the field.
    const auto number = [&](const std::string& text, const std::string& field, auto& target,
                            const std::string& expected) {
        if (text.empty()) {
            return;
        }
        using Target = std::remove_reference_t<decltype(target)>;
        using Value = std::conditional_t<
            std::is_same_v<Target, int> || std::is_same_v<Target, std::optional<int>>, int, double>;
        if (const auto value = NumberFrom<Value>(text)) {
            target = *value;
        } else {
            faults.Add(std::nullopt, field, "must be " + expected + ", not " + plan::Quoted(text));
        }
    };
    namespace keys = plan::keys;
    number(m_groups, keys::kGroups, recorder.storage.groups, "a whole number of groups");
    number(m_hotSpares, keys::kHotSpares, recorder.storage.hotSpares, "a whole number of disks");
    number(m_reservePercent, keys::kReservePercent, recorder.storage.reservePercent,
           "a percentage");
    number(m_reserveGB, keys::kReserveGB, recorder.storage.reserveGB, "a number of GB");
    number(m_marginPercent, keys::kRetentionMarginPercent, recorder.retentionMarginPercent,
           "a percentage");
    number(m_limitCameras, keys::LimitField(keys::kLimitCameras), recorder.limits.cameras,
           "a whole number of cameras");
    number(m_limitMbps, keys::LimitField(keys::kIncomingMbps), recorder.limits.incomingMbps,
           "a number of Mbit/s");
    number(m_limitBays, keys::LimitField(keys::kBays), recorder.limits.bays,
           "a whole number of bays");
    if (!m_limitDisk.empty()) {
        recorder.limits.largestDisk = m_limitDisk;
    }
    if (!m_retentionDays.empty()) {
        if (const auto days = NumberFrom<double>(m_retentionDays)) {
            recorder.retentionDays = *days;
        } else {
            faults.Add(std::nullopt, plan::keys::kRetentionDays,
                       "must be a number of days, not " + plan::Quoted(m_retentionDays));
        }
    }

    plan::Plan plan;
    for (const std::string& value : m_model) {
        plan.model = plan.model.value_or(plan::BitRateModel{});
        if (!SetModelKey(*plan.model, value)) {
            faults.Add(std::nullopt, plan::keys::kModel,
                       "must be KEY=VALUE with a key of the model and a number, not " +
                           plan::Quoted(value));
        }
    }
    plan.recorders.push_back(std::move(recorder));
    plan::PlanErrors errors = std::move(faults.Errors());
    if (!errors.empty()) {
        return errors;
    }
    errors = plan::Validate(plan);
    plan::SayRecorderFaultsOnce(
        errors, [&cameraGiven](std::size_t, std::size_t camera, std::string_view key) {
            const unsigned setting = plan::CameraSettingOf(key);
            return setting == 0U ||
                   (camera < cameraGiven.size() && (cameraGiven[camera] & setting) != 0U);
        });
    if (!errors.empty()) {
        return errors;
    }
    return plan;
}

} // namespace nvr::estimate
