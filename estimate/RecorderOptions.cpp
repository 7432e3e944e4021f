// SPDX-License-Identifier: MIT
#include "estimate/RecorderOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <functional>

#include "plan/CommonSettings.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/Rules.h"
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
    add(Long(plan::keys::kResolution), m_resolution,
        "1920x1080, 1280x720, 640x352, 640x480 or 704x480 (1920x1080)" + each)
        ->type_name("[N:]TEXT")
        ->allow_extra_args(false);
    add(Long(plan::keys::kQuality), m_quality,
        "Highest, High, Standard, Low or Lowest (Highest)" + each)
        ->type_name("[N:]TEXT")
        ->allow_extra_args(false);
    add(Long(plan::keys::kFrameRate), m_frameRate,
        "Frames per second as the window offers them at the resolution: 30, 25, 15, 12, 7, 6, "
        "3, 2, 1; 3 and 2 only at 1920x1080 and 640x352 (30)" +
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
    add("--off", m_off, "Camera N switched off, as the window's enable box cleared")
        ->type_name("N")
        ->allow_extra_args(false)
        ->delimiter(',');
    m_diskOption =
        add(Long(plan::keys::kDisk), m_disk,
            "Disk size: a label 160 GB, 250 GB, 320 GB, 500 GB, 750 GB, 1 TB, 1.5 TB, 2 TB, 3 TB, "
            "4 TB, 6 TB, 8 TB, 10 TB, or a whole number of GB (2 TB)")
            ->type_name("SIZE");
    add(Long(plan::keys::kDisks), m_disks, "Number of disks of that size (1)")->type_name("N");
    add(Long(plan::keys::kLayout), m_layout,
        "single (or jbod), raid0, raid1 (mirrors all disks), raid5 (3 or more disks), raid6 "
        "(4 or more), raid10 (an even number, 4 or more) (single)")
        ->type_name("LAYOUT");
    add(Long(plan::keys::kRetentionDays), m_retentionDays,
        "Days the recordings must be kept: reports the capacity needed, the smallest disk "
        "label holding it and the disks needed")
        ->type_name("DAYS");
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
                           std::to_string(recorder.channels) + " channels");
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
        // A name is for one camera only: one without a camera number is refused as camera 0's.
        named.push_back(Split({value}).front().camera ? value : "0:" + value);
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
    if (!m_retentionDays.empty()) {
        if (const auto days = NumberFrom<double>(m_retentionDays)) {
            recorder.retentionDays = *days;
        } else {
            faults.Add(std::nullopt, plan::keys::kRetentionDays,
                       "must be a number of days, not " + plan::Quoted(m_retentionDays));
        }
    }

    plan::Plan plan;
    plan.recorders.push_back(std::move(recorder));
    plan::PlanErrors errors = std::move(faults.Errors());
    if (!errors.empty()) {
        return errors;
    }
    errors = plan::Validate(plan);
    if (!errors.empty()) {
        return errors;
    }
    return plan;
}

} // namespace nvr::estimate
