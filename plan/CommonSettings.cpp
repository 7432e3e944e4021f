// SPDX-License-Identifier: MIT
#include "plan/CommonSettings.h"

#include "plan/Keys.h"

namespace nvr::plan {

unsigned CameraSettingOf(std::string_view key) {
    if (key == keys::kResolution) {
        return kResolutionGiven;
    }
    if (key == keys::kQuality) {
        return kQualityGiven;
    }
    if (key == keys::kFrameRate) {
        return kFrameRateGiven;
    }
    if (key == keys::kAudio) {
        return kAudioGiven;
    }
    if (key == keys::kHoursPerDay) {
        return kHoursPerDayGiven;
    }
    return 0U;
}

void ApplyCommonSettings(std::vector<Camera>& cameras, const Camera& common, unsigned commonGiven,
                         const std::vector<unsigned>& cameraGiven) {
    for (std::size_t position = 0; position < cameras.size(); ++position) {
        Camera& camera = cameras[position];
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
    }
}

} // namespace nvr::plan
