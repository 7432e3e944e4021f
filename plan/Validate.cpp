// SPDX-License-Identifier: MIT
#include "plan/Validate.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "plan/Choices.h"
#include "plan/CoreCalls.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/Rules.h"

namespace nvr::plan {

namespace {

std::string List(const std::vector<std::string>& texts) {
    std::string list;
    for (const std::string& text : texts) {
        list += list.empty() ? "" : ", ";
        list += text;
    }
    return list;
}

std::string List(const std::vector<int>& numbers) {
    std::string list;
    for (const int number : numbers) {
        list += list.empty() ? "" : ", ";
        list += std::to_string(number);
    }
    return list;
}

// Collects the faults of one recorder, each placed at the recorder and, where it belongs to one,
// the camera.
class RecorderCheck {
public:
    RecorderCheck(PlanErrors& errors, const Recorder& recorder, std::size_t position)
        : m_errors(errors), m_recorder(recorder), m_position(position) {}

    void Run() {
        if (!IsChannelCount(m_recorder.channels)) {
            Fault(keys::kChannels, "must be " + ChannelCountsText() + ", not " +
                                       std::to_string(m_recorder.channels));
        } else if (m_recorder.cameras.size() > static_cast<std::size_t>(m_recorder.channels)) {
            Fault(keys::kCameras, std::to_string(m_recorder.cameras.size()) +
                                      " cameras are more than " +
                                      std::to_string(m_recorder.channels) + " channels");
        }
        for (std::size_t camera = 0; camera < m_recorder.cameras.size(); ++camera) {
            CheckCamera(camera, m_recorder.cameras[camera]);
        }
        const Storage& storage = m_recorder.storage;
        if (const std::string fault = DiskSizeFault(storage.disk); !fault.empty()) {
            Fault(keys::kDisk, fault);
        }
        if (storage.disks < 1 || storage.disks > kMaxDisks) {
            Fault(keys::kDisks, LayoutRuleBroken(storage.layout, storage.disks));
        } else if (const std::string rule = LayoutRuleBroken(storage.layout, storage.disks);
                   !rule.empty()) {
            Fault(keys::kLayout, rule);
        }
        if (m_recorder.retentionDays) {
            const double days = *m_recorder.retentionDays;
            if (!(days > kRetentionDaysRange.minimum && days <= kRetentionDaysRange.maximum)) {
                Fault(keys::kRetentionDays,
                      "must be more than " + NumberForMessage(kRetentionDaysRange.minimum) +
                          " and at most " + NumberForMessage(kRetentionDaysRange.maximum) +
                          " days, not " + NumberForMessage(days));
            }
        }
    }

private:
    void CheckCamera(std::size_t position, const Camera& camera) {
        const std::optional<int> resolution = ResolutionPosition(camera.resolution);
        if (!resolution) {
            Fault(position, keys::kResolution,
                  "must be one of " + List(ResolutionTexts()) + ", not " +
                      Quoted(camera.resolution));
        }
        if (!QualityPosition(camera.quality)) {
            Fault(position, keys::kQuality,
                  "must be one of " + List(QualityTexts()) + ", not " + Quoted(camera.quality));
        }
        const std::optional<int> frameRate = FrameRatePosition(camera.frameRate);
        if (resolution) {
            if (!frameRate || !core_calls::RateOffered(*resolution, *frameRate)) {
                const std::vector<int> offered = OfferedFrameRates(camera.resolution);
                Fault(position, keys::kFrameRate,
                      std::to_string(camera.frameRate) + " is not offered at " + camera.resolution +
                          " (offered: " + List(offered) + ")");
            }
        } else if (!frameRate) {
            Fault(position, keys::kFrameRate,
                  std::to_string(camera.frameRate) + " is not a frame rate (" +
                      List(OfferedFrameRates(ResolutionTexts().front())) + ")");
        }
        if (!(camera.hoursPerDay >= kHoursPerDayRange.minimum &&
              camera.hoursPerDay <= kHoursPerDayRange.maximum)) {
            Fault(position, keys::kHoursPerDay,
                  "must be " + NumberForMessage(kHoursPerDayRange.minimum) + " to " +
                      NumberForMessage(kHoursPerDayRange.maximum) + ", not " +
                      NumberForMessage(camera.hoursPerDay));
        }
    }

    static std::string NumberForMessage(double value) {
        std::string text = std::to_string(value);
        // to_string writes six decimals; the trailing zeros say nothing.
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') {
                text.pop_back();
            }
        }
        return text;
    }

    void Fault(const std::string& field, std::string message) {
        m_errors.push_back(
            PlanError{m_position, m_recorder.name, std::nullopt, {}, field, std::move(message)});
    }

    void Fault(std::size_t camera, const std::string& field, std::string message) {
        m_errors.push_back(PlanError{m_position, m_recorder.name, camera,
                                     m_recorder.cameras[camera].name, field, std::move(message)});
    }

    PlanErrors& m_errors;
    const Recorder& m_recorder;
    std::size_t m_position;
};

// The camera settings a fault of `field` rests on: a frame rate is judged at the resolution.
bool RestsOnOwnSetting(const OwnSetting& own, std::size_t recorder, std::size_t camera,
                       const std::string& field) {
    return own(recorder, camera, field) ||
           (field == keys::kFrameRate && own(recorder, camera, keys::kResolution));
}

} // namespace

void SayRecorderFaultsOnce(PlanErrors& errors, const OwnSetting& own) {
    std::set<std::pair<std::size_t, std::string>> said;
    PlanErrors kept;
    kept.reserve(errors.size());
    for (PlanError& error : errors) {
        if (error.recorder && error.camera && !error.field.empty() &&
            !RestsOnOwnSetting(own, *error.recorder, *error.camera, error.field)) {
            // Every camera taking the recorder's setting has the same fault with the same text.
            if (said.emplace(*error.recorder, error.field).second) {
                error.camera.reset();
                error.cameraName.clear();
                kept.push_back(std::move(error));
            }
            continue;
        }
        kept.push_back(std::move(error));
    }
    errors = std::move(kept);
}

PlanErrors Validate(const Plan& plan) {
    PlanErrors errors;
    if (plan.version != kPlanVersion) {
        errors.push_back(PlanError{std::nullopt,
                                   {},
                                   std::nullopt,
                                   {},
                                   keys::kVersion,
                                   "must be " + std::to_string(kPlanVersion) + ", not " +
                                       std::to_string(plan.version)});
    }
    if (plan.recorders.empty()) {
        errors.push_back(PlanError{std::nullopt,
                                   {},
                                   std::nullopt,
                                   {},
                                   keys::kRecorders,
                                   "a plan needs at least one recorder"});
    }
    for (std::size_t position = 0; position < plan.recorders.size(); ++position) {
        RecorderCheck(errors, plan.recorders[position], position).Run();
    }
    return errors;
}

} // namespace nvr::plan
