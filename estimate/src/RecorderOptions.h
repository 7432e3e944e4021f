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
    // The recorder itself.
    struct RecorderValues {
        std::string name;
        std::string channels;
        std::string cameras;
        std::string preset;
    };
    // Camera settings, each for every camera or, written N:VALUE, for camera N; names and
    // switching off are for one camera only.
    struct CameraValues {
        std::vector<std::string> preset;
        std::vector<std::string> source;
        std::vector<std::string> bitRate;
        std::vector<std::string> peakBitRate;
        std::vector<std::string> codec;
        std::vector<std::string> scene;
        std::vector<std::string> recording;
        std::vector<std::string> activityPercent;
        std::vector<std::string> preRecordSeconds;
        std::vector<std::string> postRecordSeconds;
        std::vector<std::string> eventsPerHour;
        std::vector<std::string> schedule;
        std::vector<std::string> secondStream;
        std::vector<std::string> resolution;
        std::vector<std::string> quality;
        std::vector<std::string> frameRate;
        std::vector<std::string> audio;
        std::vector<std::string> hoursPerDay;
        std::vector<std::string> name;
        std::vector<std::string> modelName;
        std::vector<std::string> off;
    };
    // The disks and how they are arranged.
    struct StorageValues {
        CLI::Option* diskOption = nullptr; // given even when empty
        std::string disk;
        std::string disks;
        std::string layout;
        std::string groups;
        std::string hotSpares;
        std::string reservePercent;
        std::string reserveGB;
    };
    // What the recorder is measured against: the retention target and its own limits.
    struct TargetValues {
        std::string retentionDays;
        std::string marginPercent;
        std::string limitCameras;
        std::string limitMbps;
        std::string limitBays;
        std::string limitDisk;
    };

    template <typename Target>
    CLI::Option* Add(CLI::App& app, const std::string& name, Target& target,
                     const std::string& help);
    void AddRecorderOptions(CLI::App& app);
    void AddCameraOptions(CLI::App& app);
    void AddStorageOptions(CLI::App& app);
    void AddTargetOptions(CLI::App& app);
    void AddPresetOption(CLI::App& app);

    // Each reads its options into the plan, adding a fault for each value it cannot read.
    void ReadRecorder(plan::Recorder& recorder, plan::PlanErrors& faults) const;
    // Returns the settings each camera was given itself.
    std::vector<unsigned> ReadCameras(plan::Recorder& recorder, plan::PlanErrors& faults) const;
    void ReadSwitchedOff(plan::Recorder& recorder, plan::PlanErrors& faults) const;
    void ReadStorage(plan::Storage& storage, plan::PlanErrors& faults) const;
    void ReadTargets(plan::Recorder& recorder, plan::PlanErrors& faults) const;
    void ReadModel(plan::Plan& plan, plan::PlanErrors& faults) const;

    std::vector<CLI::Option*> m_options;
    RecorderValues m_recorder;
    CameraValues m_camera;
    StorageValues m_storage;
    TargetValues m_target;
    std::vector<std::string> m_model;
};

} // namespace nvr::estimate
