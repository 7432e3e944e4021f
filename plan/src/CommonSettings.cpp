// SPDX-License-Identifier: MIT
#include "plan/CommonSettings.h"

#include <array>
#include <utility>

#include "plan/Keys.h"

namespace nvr::plan {

// This maps a plan key to its "given" bit, or 0 for a key the table does not hold. The linear scan
// over 15 pairs takes the first exact match.
unsigned CameraSettingOf(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, CameraSetting>, 15> kSettings = {{
        {keys::kResolution, kResolutionGiven},
        {keys::kQuality, kQualityGiven},
        {keys::kFrameRate, kFrameRateGiven},
        {keys::kAudio, kAudioGiven},
        {keys::kHoursPerDay, kHoursPerDayGiven},
        {keys::kSource, kSourceGiven},
        {keys::kCodec, kCodecGiven},
        {keys::kScene, kSceneGiven},
        {keys::kBitRate, kBitRateGiven},
        {keys::kPeakBitRate, kPeakBitRateGiven},
        {keys::kRecording, kRecordingGiven},
        {keys::kMotion, kMotionGiven},
        {keys::kSchedule, kScheduleGiven},
        {keys::kSecondStream, kSecondStreamGiven},
        {keys::kModelName, kModelNameGiven},
    }};
    for (const auto& [name, setting] : kSettings) {
        if (key == name) {
            return setting;
        }
    }
    // Only a key longer than the motion key that starts with it and continues with '.' is split.
    // The part after the dot is looked up as a motion field, so an unknown field still gives 0;
    // the bare motion key itself matched in the table above.
    const std::string_view motion = keys::kMotion;
    if (key.size() > motion.size() && key.substr(0, motion.size()) == motion &&
        key[motion.size()] == '.') {
        return MotionFieldOf(key.substr(motion.size() + 1));
    }
    return 0U;
}

// Bare field names only, without the motion prefix; any other text gives 0.
unsigned MotionFieldOf(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, CameraSetting>, 4> kFields = {{
        {keys::kActivityPercent, kActivityPercentGiven},
        {keys::kPreRecordSeconds, kPreRecordSecondsGiven},
        {keys::kPostRecordSeconds, kPostRecordSecondsGiven},
        {keys::kEventsPerHour, kEventsPerHourGiven},
    }};
    for (const auto& [name, setting] : kFields) {
        if (key == name) {
            return setting;
        }
    }
    return 0U;
}

// Each camera takes a common setting only when the common block gave it and the camera did not:
// with resolution and audio common and audio set by the camera, only resolution is copied.
void ApplyCommonSettings(std::vector<Camera>& cameras, const Camera& common, unsigned commonGiven,
                         const std::vector<unsigned>& cameraGiven) {
    for (std::size_t position = 0; position < cameras.size(); ++position) {
        Camera& camera = cameras[position];
        // A camera past the end of `cameraGiven` counts as giving nothing, so it takes every
        // common setting.
        const unsigned own = position < cameraGiven.size() ? cameraGiven[position] : 0U;
        const unsigned take = commonGiven & ~own;
        if ((take & kResolutionGiven) != 0U) {
            camera.resolution = common.resolution;
        }
        if ((take & kQualityGiven) != 0U) {
            camera.quality = common.quality;
        }
        if ((take & kFrameRateGiven) != 0U) {
            camera.frameRate = common.frameRate;
        }
        if ((take & kAudioGiven) != 0U) {
            camera.audio = common.audio;
        }
        if ((take & kHoursPerDayGiven) != 0U) {
            camera.hoursPerDay = common.hoursPerDay;
        }
        if ((take & kSourceGiven) != 0U) {
            camera.source = common.source;
        }
        if ((take & kCodecGiven) != 0U) {
            camera.codec = common.codec;
        }
        if ((take & kSceneGiven) != 0U) {
            camera.scene = common.scene;
        }
        if ((take & kBitRateGiven) != 0U) {
            camera.bitRate = common.bitRate;
        }
        if ((take & kPeakBitRateGiven) != 0U) {
            camera.peakBitRate = common.peakBitRate;
        }
        if ((take & kRecordingGiven) != 0U) {
            camera.recording = common.recording;
        }
        // Motion is copied field by field, so a camera that sets one motion field still takes the
        // other common ones.
        if ((take & kActivityPercentGiven) != 0U) {
            camera.motion.activityPercent = common.motion.activityPercent;
        }
        if ((take & kPreRecordSecondsGiven) != 0U) {
            camera.motion.preRecordSeconds = common.motion.preRecordSeconds;
        }
        if ((take & kPostRecordSecondsGiven) != 0U) {
            camera.motion.postRecordSeconds = common.motion.postRecordSeconds;
        }
        if ((take & kEventsPerHourGiven) != 0U) {
            camera.motion.eventsPerHour = common.motion.eventsPerHour;
        }
        // The schedule is replaced as a whole list, never merged with the camera's own blocks.
        if ((take & kScheduleGiven) != 0U) {
            camera.schedule = common.schedule;
        }
        // The whole optional is copied, so a common block without a second stream clears the
        // camera's.
        if ((take & kSecondStreamGiven) != 0U) {
            camera.secondStream = common.secondStream;
        }
        if ((take & kModelNameGiven) != 0U) {
            camera.modelName = common.modelName;
        }
        if ((take & kPresetGiven) != 0U) {
            camera.preset = common.preset;
        }
    }
}

} // namespace nvr::plan
