// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "plan/Plan.h"
#include "plan/RecordingTime.h"
#include "plan/StreamRate.h"

// A camera's settings under the keys plan files give them, shared by plan files and the JSON
// report so that a report's camera reads back as the plan's.
namespace nvr::plan {

// The keys of a stream that decide its bit rate; a given rate's figures only where they are set.
inline void AddStreamSettings(nlohmann::ordered_json& json, const Stream& stream) {
    json["source"] = std::string(SourceName(stream.source));
    json["resolution"] = stream.resolution;
    json["quality"] = stream.quality;
    json["frame-rate"] = stream.frameRate;
    json["codec"] = std::string(CodecName(stream.codec));
    json["scene"] = std::string(SceneName(stream.scene));
    if (stream.source == RateSource::Given || stream.bitRate != 0.0) {
        json["bit-rate"] = stream.bitRate;
    }
    if (stream.peakBitRate) {
        json["peak-bit-rate"] = *stream.peakBitRate;
    }
}

// Adds "enabled" to the camera's last setting after what `json` holds, in the order plan files
// list them.
inline void AddCameraSettings(nlohmann::ordered_json& json, const Camera& camera) {
    json["enabled"] = camera.enabled;
    if (!camera.preset.empty()) {
        json["preset"] = camera.preset;
    }
    AddStreamSettings(json, MainStream(camera));
    json["audio"] = camera.audio;
    json["hours-per-day"] = camera.hoursPerDay;
    json["recording"] = std::string(RecordingName(camera.recording));
    if (camera.recording != Recording::Continuous || camera.motion != Motion{}) {
        json["motion"] = {{"activity-percent", camera.motion.activityPercent},
                          {"pre-record-seconds", camera.motion.preRecordSeconds},
                          {"post-record-seconds", camera.motion.postRecordSeconds},
                          {"events-per-hour", camera.motion.eventsPerHour}};
    }
    if (camera.recording == Recording::Schedule || !camera.schedule.empty()) {
        nlohmann::ordered_json blocks = nlohmann::ordered_json::array();
        for (const ScheduleBlock& block : camera.schedule) {
            nlohmann::ordered_json days = nlohmann::ordered_json::array();
            for (int day = 0; day < kDaysPerWeek; ++day) {
                if ((block.days & (1u << day)) != 0) {
                    days.push_back(std::string(DayName(day)));
                }
            }
            blocks.push_back({{"days", days},
                              {"from", MinuteText(block.fromMinute)},
                              {"to", MinuteText(block.toMinute)},
                              {"mode", std::string(RecordingName(block.mode))}});
        }
        json["schedule"] = blocks;
    }
    if (camera.secondStream) {
        nlohmann::ordered_json second;
        AddStreamSettings(second, *camera.secondStream);
        json["second-stream"] = second;
    }
}

} // namespace nvr::plan
