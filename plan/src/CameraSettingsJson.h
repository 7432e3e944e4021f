// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "plan/Keys.h"
#include "plan/Plan.h"
#include "plan/RecordingTime.h"
#include "plan/StreamRate.h"

// A camera's settings under the keys plan files give them, shared by plan files and the JSON
// report so that a report's camera reads back as the plan's.
namespace nvr::plan {

// The keys of a stream that decide its bit rate; a given rate's figures only where they are set.
inline void AddStreamSettings(nlohmann::ordered_json& json, const Stream& stream) {
    json[keys::kSource] = std::string(SourceName(stream.source));
    json[keys::kResolution] = stream.resolution;
    json[keys::kQuality] = stream.quality;
    json[keys::kFrameRate] = stream.frameRate;
    json[keys::kCodec] = std::string(CodecName(stream.codec));
    json[keys::kScene] = std::string(SceneName(stream.scene));
    if (stream.source == RateSource::Given || stream.bitRate != 0.0) {
        json[keys::kBitRate] = stream.bitRate;
    }
    if (stream.peakBitRate) {
        json[keys::kPeakBitRate] = *stream.peakBitRate;
    }
}

// Adds "enabled" to the camera's last setting after what `json` holds, in the order plan files
// list them.
inline void AddCameraSettings(nlohmann::ordered_json& json, const Camera& camera) {
    json[keys::kEnabled] = camera.enabled;
    if (!camera.modelName.empty()) {
        json[keys::kModelName] = camera.modelName;
    }
    if (!camera.preset.empty()) {
        json[keys::kPreset] = camera.preset;
    }
    AddStreamSettings(json, MainStream(camera));
    json[keys::kAudio] = camera.audio;
    json[keys::kHoursPerDay] = camera.hoursPerDay;
    json[keys::kRecording] = std::string(RecordingName(camera.recording));
    if (camera.recording != Recording::Continuous || camera.motion != Motion{}) {
        json[keys::kMotion] = {{keys::kActivityPercent, camera.motion.activityPercent},
                               {keys::kPreRecordSeconds, camera.motion.preRecordSeconds},
                               {keys::kPostRecordSeconds, camera.motion.postRecordSeconds},
                               {keys::kEventsPerHour, camera.motion.eventsPerHour}};
    }
    if (camera.recording == Recording::Schedule || !camera.schedule.empty()) {
        nlohmann::ordered_json blocks = nlohmann::ordered_json::array();
        for (const ScheduleBlock& block : camera.schedule) {
            nlohmann::ordered_json days = nlohmann::ordered_json::array();
            for (int day = 0; day < kDaysPerWeek; ++day) {
                if ((block.days & (1U << static_cast<unsigned>(day))) != 0U) {
                    days.push_back(std::string(DayName(day)));
                }
            }
            blocks.push_back({{keys::kDays, days},
                              {keys::kFrom, MinuteText(block.fromMinute)},
                              {keys::kTo, MinuteText(block.toMinute)},
                              {keys::kMode, std::string(RecordingName(block.mode))}});
        }
        json[keys::kSchedule] = blocks;
    }
    if (camera.secondStream) {
        nlohmann::ordered_json second;
        AddStreamSettings(second, *camera.secondStream);
        json[keys::kSecondStream] = second;
    }
}

} // namespace nvr::plan
