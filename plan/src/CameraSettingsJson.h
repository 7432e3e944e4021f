// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "JsonTree.h"
#include "plan/Keys.h"
#include "plan/Plan.h"
#include "plan/RecordingTime.h"
#include "plan/StreamRate.h"

// A camera's settings under the keys plan files give them, shared by plan files and the JSON
// report so that a report's camera reads back as the plan's.
namespace nvr::plan {

// The keys of a stream that decide its bit rate; a given rate's figures only where they are set.
// `Out` is a JsonTree or a JsonStream.
template <typename Out> void WriteStreamSettings(Out& out, const Stream& stream) {
    out.Put(keys::kSource, std::string(SourceName(stream.source)));
    out.Put(keys::kResolution, stream.resolution);
    out.Put(keys::kQuality, stream.quality);
    out.Put(keys::kFrameRate, stream.frameRate);
    out.Put(keys::kCodec, std::string(CodecName(stream.codec)));
    out.Put(keys::kScene, std::string(SceneName(stream.scene)));
    if (stream.source == RateSource::Given || stream.bitRate != 0.0) {
        out.Put(keys::kBitRate, stream.bitRate);
    }
    if (stream.peakBitRate) {
        out.Put(keys::kPeakBitRate, *stream.peakBitRate);
    }
}

// The camera's settings from "enabled" to its last, in the order plan files list them, after
// what `out` holds.
template <typename Out> void WriteCameraSettings(Out& out, const Camera& camera) {
    out.Put(keys::kEnabled, camera.enabled);
    if (!camera.modelName.empty()) {
        out.Put(keys::kModelName, camera.modelName);
    }
    if (!camera.preset.empty()) {
        out.Put(keys::kPreset, camera.preset);
    }
    WriteStreamSettings(out, MainStream(camera));
    out.Put(keys::kAudio, camera.audio);
    out.Put(keys::kHoursPerDay, camera.hoursPerDay);
    out.Put(keys::kRecording, std::string(RecordingName(camera.recording)));
    if (camera.recording != Recording::Continuous || camera.motion != Motion{}) {
        out.Object(keys::kMotion, [&camera](auto& motion) {
            motion.Put(keys::kActivityPercent, camera.motion.activityPercent);
            motion.Put(keys::kPreRecordSeconds, camera.motion.preRecordSeconds);
            motion.Put(keys::kPostRecordSeconds, camera.motion.postRecordSeconds);
            motion.Put(keys::kEventsPerHour, camera.motion.eventsPerHour);
        });
    }
    if (camera.recording == Recording::Schedule || !camera.schedule.empty()) {
        out.List(keys::kSchedule, [&camera](auto& blocks) {
            for (const ScheduleBlock& block : camera.schedule) {
                blocks.AddObject([&block](auto& entry) {
                    entry.List(keys::kDays, [&block](auto& days) {
                        for (int day = 0; day < kDaysPerWeek; ++day) {
                            if ((block.days & (1U << static_cast<unsigned>(day))) != 0U) {
                                days.Add(std::string(DayName(day)));
                            }
                        }
                    });
                    entry.Put(keys::kFrom, MinuteText(block.fromMinute));
                    entry.Put(keys::kTo, MinuteText(block.toMinute));
                    entry.Put(keys::kMode, std::string(RecordingName(block.mode)));
                });
            }
        });
    }
    if (camera.secondStream) {
        out.Object(keys::kSecondStream,
                   [&camera](auto& second) { WriteStreamSettings(second, *camera.secondStream); });
    }
}

// Adds "enabled" to the camera's last setting after what `json` holds, in the order plan files
// list them.
inline void AddCameraSettings(nlohmann::ordered_json& json, const Camera& camera) {
    JsonTree tree(json);
    WriteCameraSettings(tree, camera);
}

} // namespace nvr::plan
