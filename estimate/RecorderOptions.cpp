// SPDX-License-Identifier: MIT
#include "estimate/RecorderOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <functional>
#include <type_traits>

#include "plan/Layout.h"
#include "plan/RecorderPresets.h"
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

} // namespace

RecorderOptions::RecorderOptions(CLI::App& app) {
    const std::string group = "Recorder (without PLAN)";
    const auto add = [&](const std::string& name, auto& target, const std::string& help) {
        CLI::Option* option = app.add_option(name, target, help)->group(group);
        m_options.push_back(option);
        return option;
    };
    add("--name", m_name, "Name of the recorder");
    add("--channels", m_channels, "Channel count, 4, 8 or 16; picks the bit-rate table (8)")
        ->type_name("N");
    add("--cameras", m_cameras, "Number of cameras, up to the channel count (all channels)")
        ->type_name("N");
    const std::string each = "; N:VALUE for camera N only";
    add("--resolution", m_resolution,
        "1920x1080, 1280x720, 640x352, 640x480 or 704x480 (1920x1080)" + each)
        ->type_name("[N:]TEXT")
        ->allow_extra_args(false);
    add("--quality", m_quality, "Highest, High, Standard, Low or Lowest (Highest)" + each)
        ->type_name("[N:]TEXT")
        ->allow_extra_args(false);
    add("--frame-rate", m_frameRate,
        "Frames per second as the window offers them at the resolution: 30, 25, 15, 12, 7, 6, "
        "3, 2, 1; 3 and 2 only at 1920x1080 and 640x352 (30)" +
            each)
        ->type_name("[N:]FPS")
        ->allow_extra_args(false);
    add("--audio", m_audio, "on or off (on)" + each)
        ->type_name("[N:]on|off")
        ->allow_extra_args(false);
    add("--hours-per-day", m_hoursPerDay, "Hours a day the camera records, 0 to 24 (24)" + each)
        ->type_name("[N:]HOURS")
        ->allow_extra_args(false);
    add("--camera-name", m_cameraName, "Name of camera N")
        ->type_name("N:TEXT")
        ->allow_extra_args(false);
    add("--off", m_off, "Camera N switched off, as the window's enable box cleared")
        ->type_name("N")
        ->allow_extra_args(false)
        ->delimiter(',');
    m_diskOption = add("--disk", m_disk,
                       "Disk size as sold: N TB (N x 10^12 bytes) or N GB (N x 10^9), N a "
                       "decimal, 1 GB to 100 TB; digits alone are GB (2 TB)")
                       ->type_name("SIZE");
    add("--disks", m_disks, "Disks of that size in each RAID group (1)")->type_name("N");
    add("--layout", m_layout,
        "single (or jbod), raid0, raid1 (mirrors all disks), raid5 (3 or more disks), raid6 "
        "(4 or more), raid10 (an even number, 4 or more) (single)")
        ->type_name("LAYOUT");
    add("--groups", m_groups, "RAID groups of that layout and size, 1 to 1024 (1)")->type_name("N");
    add("--hot-spares", m_hotSpares, "Hot spares: take bays, add no capacity (0)")->type_name("N");
    add("--reserve-percent", m_reservePercent,
        "Share of the usable capacity kept free, 0 to 100 % (0.2 %; 0 with --capacity-rule "
        "window)")
        ->type_name("PERCENT");
    add("--reserve-gb", m_reserveGB,
        "GB (1024 x 1024 KB) kept free besides, 0 to 100000 (5 GB; 0 with --capacity-rule "
        "window)")
        ->type_name("GB");
    add("--retention-days", m_retentionDays,
        "Days the recordings must be kept: reports the capacity needed and the disks, groups "
        "and bays that hold it")
        ->type_name("DAYS");
    add("--retention-margin-percent", m_marginPercent,
        "Safety margin added to what the retention target needs, 0 to 100 % (0)")
        ->type_name("PERCENT");
    add("--limit-cameras", m_limitCameras, "Most cameras the recorder takes (no limit)")
        ->type_name("N");
    add("--limit-incoming-mbps", m_limitMbps,
        "Most incoming bit rate in Mbit/s (1 Mbit = 1000 kbit), against the cameras' total "
        "(no limit)")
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
    add("--preset", m_preset,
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
    // Settings for every camera first, so that a camera's own always wins.
    std::stable_partition(settings.begin(), settings.end(),
                          [](const Setting& setting) { return !setting.camera; });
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
            faults.Add(std::nullopt, "preset",
                       "no recorder preset is named " + plan::Quoted(m_preset));
        }
    }
    if (!m_channels.empty()) {
        if (const auto channels = NumberFrom<int>(m_channels)) {
            recorder.channels = *channels;
        } else {
            faults.Add(std::nullopt, "channels",
                       "must be 4, 8 or 16, not " + plan::Quoted(m_channels));
        }
    }
    int cameraCount = recorder.channels;
    if (!m_cameras.empty()) {
        const auto cameras = NumberFrom<int>(m_cameras);
        if (cameras && *cameras >= 0 && *cameras <= recorder.channels) {
            cameraCount = *cameras;
        } else if (cameras && *cameras > recorder.channels) {
            faults.Add(std::nullopt, "cameras",
                       std::to_string(*cameras) + " cameras are more than " +
                           std::to_string(recorder.channels) + " channels");
        } else {
            faults.Add(std::nullopt, "cameras",
                       "must be a whole number up to the channel count, not " +
                           plan::Quoted(m_cameras));
        }
    }
    if (cameraCount < 0 || cameraCount > 16) {
        cameraCount = 0; // an unknown channel count is reported above
    }
    recorder.cameras.resize(static_cast<std::size_t>(cameraCount));

    // Applies each setting of one option to its cameras, once its value is read.
    const auto apply = [&](const std::vector<std::string>& values, const std::string& field,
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
            for (int camera = 1; camera <= cameraCount; ++camera) {
                if (!setting.camera || *setting.camera == camera) {
                    set(setting.value, recorder.cameras[static_cast<std::size_t>(camera - 1)]);
                }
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
    apply(m_resolution, "resolution", asText(&plan::Camera::resolution), "");
    apply(m_quality, "quality", asText(&plan::Camera::quality), "");
    apply(
        m_frameRate, "frame-rate",
        [](const std::string& value, plan::Camera& camera) {
            const auto rate = NumberFrom<int>(value);
            camera.frameRate = rate.value_or(0);
            return rate.has_value();
        },
        "a whole number of frames per second");
    apply(
        m_audio, "audio",
        [](const std::string& value, plan::Camera& camera) {
            camera.audio = value == "on";
            return value == "on" || value == "off";
        },
        "on or off");
    apply(
        m_hoursPerDay, "hours-per-day",
        [](const std::string& value, plan::Camera& camera) {
            const auto hours = NumberFrom<double>(value);
            camera.hoursPerDay = hours.value_or(0.0);
            return hours.has_value();
        },
        "a number of hours from 0 to 24");
    std::vector<std::string> named;
    for (const std::string& value : m_cameraName) {
        // A name is for one camera only.
        named.push_back(value.find(':') == std::string::npos ? "0:" + value : value);
    }
    apply(named, "camera-name", asText(&plan::Camera::name), "");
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
            faults.Add(std::nullopt, "disks",
                       "must be a whole number of disks, not " + plan::Quoted(m_disks));
        }
    }
    if (!m_layout.empty()) {
        if (const auto layout = plan::LayoutFromName(m_layout)) {
            recorder.storage.layout = *layout;
        } else {
            faults.Add(std::nullopt, "layout", plan::UnknownLayoutText(m_layout));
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
    number(m_groups, "groups", recorder.storage.groups, "a whole number of groups");
    number(m_hotSpares, "hot-spares", recorder.storage.hotSpares, "a whole number of disks");
    number(m_reservePercent, "reserve-percent", recorder.storage.reservePercent, "a percentage");
    number(m_reserveGB, "reserve-gb", recorder.storage.reserveGB, "a number of GB");
    number(m_marginPercent, "retention-margin-percent", recorder.retentionMarginPercent,
           "a percentage");
    number(m_limitCameras, "limits.cameras", recorder.limits.cameras, "a whole number of cameras");
    number(m_limitMbps, "limits.incoming-mbps", recorder.limits.incomingMbps, "a number of Mbit/s");
    number(m_limitBays, "limits.bays", recorder.limits.bays, "a whole number of bays");
    if (!m_limitDisk.empty()) {
        recorder.limits.largestDisk = m_limitDisk;
    }
    if (!m_retentionDays.empty()) {
        if (const auto days = NumberFrom<double>(m_retentionDays)) {
            recorder.retentionDays = *days;
        } else {
            faults.Add(std::nullopt, "retention-days",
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
