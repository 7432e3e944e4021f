// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan/PlanJson.h"

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace nvr::estimate {

// The options that describe one recorder, named as the keys of a plan file, and the plan of that
// one recorder they make.
class RecorderOptions {
public:
    explicit RecorderOptions(CLI::App& app);

    bool AnyGiven() const;
    // The given ones, as "--disk, --off".
    std::string GivenNames() const;
    // The plan, or every fault of the options and of the recorder they describe.
    plan::PlanOrErrors BuildPlan() const;

private:
    // A setting of one option, either for every camera or, written N:VALUE, for camera N.
    struct Setting {
        std::optional<int> camera; // 1-based
        std::string value;
    };
    static std::vector<Setting> Split(const std::vector<std::string>& values);

    std::vector<CLI::Option*> m_options;
    CLI::Option* m_diskOption = nullptr;
    std::string m_name;
    std::string m_channels;
    std::string m_cameras;
    std::vector<std::string> m_resolution;
    std::vector<std::string> m_quality;
    std::vector<std::string> m_frameRate;
    std::vector<std::string> m_audio;
    std::vector<std::string> m_hoursPerDay;
    std::vector<std::string> m_cameraPreset;
    std::vector<std::string> m_source;
    std::vector<std::string> m_bitRate;
    std::vector<std::string> m_peakBitRate;
    std::vector<std::string> m_codec;
    std::vector<std::string> m_scene;
    std::vector<std::string> m_recording;
    std::vector<std::string> m_activityPercent;
    std::vector<std::string> m_preRecordSeconds;
    std::vector<std::string> m_postRecordSeconds;
    std::vector<std::string> m_eventsPerHour;
    std::vector<std::string> m_schedule;
    std::vector<std::string> m_secondStream;
    std::vector<std::string> m_model;
    std::vector<std::string> m_cameraName;
    std::vector<std::string> m_modelName;
    std::vector<std::string> m_off;
    std::string m_disk;
    std::string m_disks;
    std::string m_layout;
    std::string m_retentionDays;
    std::string m_groups;
    std::string m_hotSpares;
    std::string m_reservePercent;
    std::string m_reserveGB;
    std::string m_marginPercent;
    std::string m_limitCameras;
    std::string m_limitMbps;
    std::string m_limitBays;
    std::string m_limitDisk;
    std::string m_preset;
};

} // namespace nvr::estimate
