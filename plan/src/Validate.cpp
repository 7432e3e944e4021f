// SPDX-License-Identifier: MIT
#include "plan/Validate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string_view>
#include <utility>

#include "Choices.h"
#include "CoreCalls.h"
#include "plan/Capacity.h"
#include "plan/CommonSettings.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/ModelFactors.h"
#include "plan/NetworkReport.h"
#include "plan/RecordingTime.h"
#include "plan/Rules.h"
#include "plan/StreamRate.h"

namespace nvr::plan {

namespace {

// Checks a plan's values against their ranges and rules, and records each fault as a PlanError
// that names the recorder, the camera and the dotted field it belongs to, with a message in words.
// Validate runs the plan-wide checks (file version, model factors, at least one recorder), then
// one RecorderCheck per recorder in order, then CheckNetwork, all into one list. RecorderCheck
// shares that list, the recorder and its position: Run walks channels, cameras, storage, limits
// and retention, and its two Fault overloads stamp each message with the recorder and, where
// given, the camera. SayRecorderFaultsOnce can then fold camera faults that come from a
// recorder-wide setting into one per recorder and field.
std::string List(const std::vector<std::string>& texts) {
    std::string list;
    for (const std::string& text : texts) {
        // The separator goes only before the second and later items, so {"a", "b"} gives "a, b"
        // and an empty vector gives an empty string.
        list += list.empty() ? "" : ", ";
        list += text;
    }
    return list;
}

// Same joining for whole numbers, e.g. {25, 30} gives "25, 30".
std::string List(const std::vector<int>& numbers) {
    std::string list;
    for (const int number : numbers) {
        list += list.empty() ? "" : ", ";
        list += std::to_string(number);
    }
    return list;
}

// Turns a double into the shortest text that to_string's six decimals allow, for use in fault
// messages.
std::string NumberForMessage(double value) {
    std::string text = std::to_string(value);
    // to_string writes six decimals; the trailing zeros say nothing.
    if (text.find('.') != std::string::npos) {
        // E.g. 2.5 becomes "2.500000" and then "2.5"; 30.0 becomes "30." and then "30" after the
        // point is dropped. Without a point in the text, nothing is erased, so zeros of the whole
        // part are never cut.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

// Dotted path such as motion plus "." plus the key; RestsOnOwnSetting later splits such paths at
// their first dot.
std::string MotionField(const char* key) {
    return std::string(keys::kMotion) + "." + key;
}

// The factors of a plan's own model, each within its range.
void CheckModel(PlanErrors& errors, const BitRateModel& model) {
    // The test is negated so that a NaN, for which every comparison is false, also counts as a
    // fault. These faults carry no recorder and no camera, only a field under the model key.
    const auto check = [&](const std::string& field, double value, double least, double most) {
        if (!(value >= least && value <= most)) {
            errors.push_back(PlanError{std::nullopt,
                                       {},
                                       std::nullopt,
                                       {},
                                       std::string(keys::kModel) + "." + field,
                                       "must be " + NumberForMessage(least) + " to " +
                                           NumberForMessage(most) + ", not " +
                                           NumberForMessage(value)});
        }
    };
    // Factors are matched to values by index, so ModelFactors and FactorValue must list the
    // factors in the same order.
    const std::vector<ModelFactor>& factors = ModelFactors();
    for (std::size_t factor = 0; factor < factors.size(); ++factor) {
        check(factors[factor].key, FactorValue(model, factor), factors[factor].minimum,
              factors[factor].maximum);
    }
}

// Collects the faults of one recorder, each placed at the recorder and, where it belongs to one,
// the camera.
class RecorderCheck {
public:
    // Holds references to the error list and the recorder, so both must outlive the check;
    // Validate and ValidateRecorder use it only as a temporary.
    RecorderCheck(PlanErrors& errors, const Recorder& recorder, std::size_t position)
        : m_errors(errors), m_recorder(recorder), m_position(position) {}

    void Run() {
        // The camera count is compared with the channels only once the channel count is valid, so
        // one bad number gives one fault. E.g. 8 channels with 9 cameras gives "9 cameras are more
        // than" the channels text.
        if (!IsChannelCount(m_recorder.channels)) {
            Fault(keys::kChannels, "must be " + ChannelCountsText() + ", not " +
                                       std::to_string(m_recorder.channels));
        } else if (m_recorder.cameras.size() > static_cast<std::size_t>(m_recorder.channels)) {
            Fault(keys::kCameras, std::to_string(m_recorder.cameras.size()) +
                                      " cameras are more than " +
                                      ChannelsText(m_recorder.channels));
        }
        // Cameras are still checked one by one when there are more of them than channels.
        for (std::size_t camera = 0; camera < m_recorder.cameras.size(); ++camera) {
            CheckCamera(camera, m_recorder.cameras[camera]);
        }
        CheckStorage(m_recorder.storage);
        CheckLimits(m_recorder.limits);
        // Without a retention target there is nothing to check; with one, the lower end is
        // excluded, so a value equal to the minimum, or NaN, is a fault.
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
    void CheckStorage(const Storage& storage) {
        // DiskSizeFault reports a fault as non-empty text; an empty string means the size is fine.
        if (const std::string fault = DiskSizeFault(storage.disk); !fault.empty()) {
            Fault(keys::kDisk, fault);
        }
        // A disk count outside 1 to kMaxDisks is blamed on the disks field; only a count in range
        // has any broken layout rule blamed on the layout field. The message comes from
        // LayoutRuleBroken in both cases.
        if (storage.disks < 1 || storage.disks > kMaxDisks) {
            Fault(keys::kDisks, LayoutRuleBroken(storage.layout, storage.disks));
        } else if (const std::string rule = LayoutRuleBroken(storage.layout, storage.disks);
                   !rule.empty()) {
            Fault(keys::kLayout, rule);
        }
        // The results are kept so that the checks combining groups, spares and bays only run on
        // values already in range, and one bad number does not bring a second fault.
        const bool groupsFit = CheckRange(keys::kGroups, storage.groups, kGroupsRange, "");
        const bool sparesFit = CheckRange(keys::kHotSpares, storage.hotSpares, kHotSparesRange, "");
        // The spares are compared with the bays only when the recorder gives a bays limit and the
        // spare count is itself in range.
        if (sparesFit && m_recorder.limits.bays && storage.hotSpares > *m_recorder.limits.bays) {
            Fault(keys::kHotSpares, std::to_string(storage.hotSpares) +
                                        " hot spares are more than the " +
                                        std::to_string(*m_recorder.limits.bays) + " bays");
        }
        // BaysOf is only asked once groups, spares and disks are each in range; a total above
        // kMaxDisks is placed on the groups field.
        if (groupsFit && sparesFit && storage.disks >= 1 && storage.disks <= kMaxDisks &&
            BaysOf(storage) > kMaxDisks) {
            Fault(keys::kGroups,
                  std::to_string(storage.groups) + " groups of " + std::to_string(storage.disks) +
                      " disks and " + std::to_string(storage.hotSpares) +
                      " hot spares are more than " + std::to_string(kMaxDisks) + " disks");
        }
        // Both reserves are optional and checked only when set.
        if (storage.reservePercent) {
            CheckRange(keys::kReservePercent, *storage.reservePercent, kReservePercentRange, " %");
        }
        if (storage.reserveGB) {
            CheckRange(keys::kReserveGB, *storage.reserveGB, kReserveGBRange, " GB");
        }
        // The retention margin belongs to the recorder but is checked here, with the other storage
        // figures.
        CheckRange(keys::kRetentionMarginPercent, m_recorder.retentionMarginPercent,
                   kMarginPercentRange, " %");
    }

    // Each limit is optional; an absent limit is not checked at all.
    void CheckLimits(const Limits& limits) {
        if (limits.cameras) {
            CheckRange(keys::LimitField(keys::kLimitCameras), *limits.cameras, kLimitCamerasRange,
                       "");
        }
        // Like retention, the incoming rate excludes its lower end, so a value equal to the
        // minimum is a fault.
        if (limits.incomingMbps && !(*limits.incomingMbps > kLimitMbpsRange.minimum &&
                                     *limits.incomingMbps <= kLimitMbpsRange.maximum)) {
            Fault(keys::LimitField(keys::kIncomingMbps),
                  "must be more than " + NumberForMessage(kLimitMbpsRange.minimum) +
                      " and at most " + NumberForMessage(kLimitMbpsRange.maximum) +
                      " Mbit/s, not " + NumberForMessage(*limits.incomingMbps));
        }
        if (limits.bays) {
            CheckRange(keys::LimitField(keys::kBays), *limits.bays, kBaysRange, "");
        }
        if (limits.largestDisk) {
            if (const std::string fault = DiskSizeFault(*limits.largestDisk); !fault.empty()) {
                Fault(keys::LimitField(keys::kLargestDisk), fault);
            }
        }
    }

    // A number within its range, ends included; NaN is none of them.
    bool CheckRange(const std::string& field, double value, const NumberRange& range,
                    const char* unit) {
        // A true return lets the caller run the checks that depend on this value; a false one has
        // already recorded the fault.
        if (value >= range.minimum && value <= range.maximum) {
            return true;
        }
        Fault(field, "must be " + NumberForMessage(range.minimum) + " to " +
                         NumberForMessage(range.maximum) + unit + ", not " +
                         NumberForMessage(value));
        return false;
    }

    // The main stream gets an empty prefix, so its fields sit directly under the camera; the
    // second stream's fields are prefixed with its key.
    void CheckCamera(std::size_t position, const Camera& camera) {
        CheckStream(position, "", MainStream(camera));
        // The limit applies to the count CharacterCount gives, not to the string's size.
        if (const std::size_t characters = CharacterCount(camera.modelName);
            characters > kMaxModelNameCharacters) {
            Fault(position, keys::kModelName,
                  "must be at most " + std::to_string(kMaxModelNameCharacters) +
                      " characters, not " + std::to_string(characters));
        }
        if (!(camera.hoursPerDay >= kHoursPerDayRange.minimum &&
              camera.hoursPerDay <= kHoursPerDayRange.maximum)) {
            Fault(position, keys::kHoursPerDay,
                  "must be " + NumberForMessage(kHoursPerDayRange.minimum) + " to " +
                      NumberForMessage(kHoursPerDayRange.maximum) + ", not " +
                      NumberForMessage(camera.hoursPerDay));
        }
        // Motion settings matter only when recording is not continuous; a continuous camera's
        // motion values are never checked, even out of range.
        if (camera.recording != Recording::Continuous) {
            const Motion& motion = camera.motion;
            Within(position, MotionField(keys::kActivityPercent), motion.activityPercent,
                   kActivityPercentRange);
            Within(position, MotionField(keys::kPreRecordSeconds), motion.preRecordSeconds,
                   kPrePostSecondsRange);
            Within(position, MotionField(keys::kPostRecordSeconds), motion.postRecordSeconds,
                   kPrePostSecondsRange);
            Within(position, MotionField(keys::kEventsPerHour), motion.eventsPerHour,
                   kEventsPerHourRange);
        }
        // The schedule is judged only for a camera that records by schedule.
        if (camera.recording == Recording::Schedule) {
            if (const std::string fault = ScheduleFault(camera.schedule); !fault.empty()) {
                Fault(position, keys::kSchedule, fault);
            }
        }
        if (camera.secondStream) {
            CheckStream(position, std::string(keys::kSecondStream) + ".", *camera.secondStream);
        }
    }

    // The settings of one stream by its source; `prefix` places them in the camera.
    void CheckStream(std::size_t position, const std::string& prefix, const Stream& stream) {
        // Quality is checked for every source, before the table source takes its own path.
        if (!QualityPosition(stream.quality)) {
            Fault(position, prefix + keys::kQuality,
                  "must be one of " + List(QualityTexts()) + ", not " + Quoted(stream.quality));
        }
        // For the table source only the resolution and frame rate are checked, against the table;
        // pixel size, the frame-rate range and bit rates are skipped.
        if (stream.source == RateSource::Table) {
            CheckTableStream(position, prefix, stream);
            return;
        }
        if (const std::string fault = PixelSizeFault(stream.resolution); !fault.empty()) {
            Fault(position, prefix + keys::kResolution, fault);
        }
        // The frame rate is an integer and both ends of its range are allowed.
        if (stream.frameRate < kMinFrameRate || stream.frameRate > kMaxFrameRate) {
            Fault(position, prefix + keys::kFrameRate,
                  "must be " + std::to_string(kMinFrameRate) + " to " +
                      std::to_string(kMaxFrameRate) + " frames per second, not " +
                      std::to_string(stream.frameRate));
        }
        // Bit rates are judged only for the given source. The peak is compared only after the
        // average passed, so a bad average does not also fault the peak; e.g. a bit rate of 4000
        // with a peak of 3000 faults the peak.
        if (stream.source == RateSource::Given) {
            if (!(stream.bitRate > 0.0 && stream.bitRate <= kMaxGivenKbps)) {
                Fault(position, prefix + keys::kBitRate,
                      "a given rate must be more than 0 and at most " +
                          NumberForMessage(kMaxGivenKbps) + " kbit/s, not " +
                          NumberForMessage(stream.bitRate));
            } else if (stream.peakBitRate && !(*stream.peakBitRate >= stream.bitRate &&
                                               *stream.peakBitRate <= kMaxGivenKbps)) {
                Fault(position, prefix + keys::kPeakBitRate,
                      "must be at least the bit rate (" + NumberForMessage(stream.bitRate) +
                          ") and at most " + NumberForMessage(kMaxGivenKbps) + " kbit/s, not " +
                          NumberForMessage(*stream.peakBitRate));
            }
        }
    }

    void CheckTableStream(std::size_t position, const std::string& prefix, const Stream& stream) {
        // No position means the resolution is not in the table; the frame rate is still checked
        // below.
        const std::optional<int> resolution = ResolutionPosition(stream.resolution);
        if (!resolution) {
            Fault(position, prefix + keys::kResolution,
                  "must be one of " + List(ResolutionTexts()) + " for the table source, not " +
                      Quoted(stream.resolution));
        }
        const std::optional<int> frameRate = FrameRatePosition(stream.frameRate);
        // With a known resolution, the frame rate must be a table rate and offered at that
        // resolution, and the message lists that resolution's rates. Without one, the rate only
        // has to be a table rate, and the rates of the first resolution are listed.
        if (resolution) {
            if (!frameRate || !core_calls::RateOffered(*resolution, *frameRate)) {
                const std::vector<int> offered = OfferedFrameRates(stream.resolution);
                Fault(position, prefix + keys::kFrameRate,
                      std::to_string(stream.frameRate) + " is not offered at " + stream.resolution +
                          " (offered: " + List(offered) + ")");
            }
        } else if (!frameRate) {
            Fault(position, prefix + keys::kFrameRate,
                  std::to_string(stream.frameRate) + " is not a frame rate (" +
                      List(OfferedFrameRates(ResolutionTexts().front())) + ")");
        }
    }

    // Like CheckRange, but the fault is placed on a camera, with no unit and no result.
    void Within(std::size_t position, const std::string& field, double value,
                const NumberRange& range) {
        if (!(value >= range.minimum && value <= range.maximum)) {
            Fault(position, field,
                  "must be " + NumberForMessage(range.minimum) + " to " +
                      NumberForMessage(range.maximum) + ", not " + NumberForMessage(value));
        }
    }

    // A recorder-level fault: the camera and its name stay empty.
    void Fault(const std::string& field, std::string message) {
        m_errors.push_back(
            PlanError{m_position, m_recorder.name, std::nullopt, {}, field, std::move(message)});
    }

    // `camera` must index m_recorder.cameras, since its name is read from there.
    void Fault(std::size_t camera, const std::string& field, std::string message) {
        m_errors.push_back(PlanError{m_position, m_recorder.name, camera,
                                     m_recorder.cameras[camera].name, field, std::move(message)});
    }

    PlanErrors& m_errors;
    const Recorder& m_recorder;
    std::size_t m_position;
};

// Whether a fault of `field` rests on a setting the camera gives itself. A field of a motion
// object or a second stream rests on the whole object, which a camera gives or takes as one. A
// stream's frame rate is judged at its resolution and both by the source, a given rate only for
// the given source, and a peak against the average.
bool RestsOnOwnSetting(const OwnSetting& own, std::size_t recorder, std::size_t camera,
                       const std::string& field) {
    // The part before the first dot; a field without a dot gives the whole field, so `whole !=
    // field` means a dotted field.
    const std::string_view whole = std::string_view(field).substr(0, field.find('.'));
    // A field of a setting merged field by field (motion) rests on that field alone; one of a
    // setting taken whole (a second stream), on the whole setting.
    if (whole != field) {
        // A dotted field that CameraSettingOf knows is asked about on its own; any other dotted
        // field is asked about as its whole object.
        return own(recorder, camera,
                   CameraSettingOf(field) != 0U ? std::string_view(field) : whole);
    }
    // True when the camera gives any one of the listed settings itself.
    const auto owns = [&](std::initializer_list<std::string_view> settings) {
        return std::any_of(settings.begin(), settings.end(), [&](std::string_view setting) {
            return own(recorder, camera, setting);
        });
    };
    if (field == keys::kFrameRate) {
        return owns({keys::kFrameRate, keys::kResolution, keys::kSource});
    }
    if (field == keys::kResolution) {
        return owns({keys::kResolution, keys::kSource});
    }
    if (field == keys::kBitRate) {
        return owns({keys::kBitRate, keys::kSource});
    }
    if (field == keys::kPeakBitRate) {
        return owns({keys::kPeakBitRate, keys::kBitRate, keys::kSource});
    }
    return own(recorder, camera, field);
}

} // namespace

// Faults that rest on no setting of the camera's own come from the recorder's setting. Only the
// first per recorder and field is kept, moved off the camera; the rest are dropped. Faults without
// a recorder, a camera or a field, and faults of a camera's own setting, all stay. The order is
// kept.
void SayRecorderFaultsOnce(PlanErrors& errors, const OwnSetting& own) {
    std::set<std::pair<std::size_t, std::string>> said;
    PlanErrors kept;
    kept.reserve(errors.size());
    for (PlanError& error : errors) {
        if (error.recorder && error.camera && !error.field.empty() &&
            !RestsOnOwnSetting(own, *error.recorder, *error.camera, error.field)) {
            // Every camera taking the recorder's setting has the same fault with the same text.
            if (said.emplace(*error.recorder, error.field).second) {
                // Without a camera the kept fault reads as the recorder's own.
                error.camera.reset();
                error.cameraName.clear();
                kept.push_back(std::move(error));
            }
            continue;
        }
        kept.push_back(std::move(error));
    }
    // The moved-from entries in `errors` are replaced here by the kept ones.
    errors = std::move(kept);
}

PlanErrors ValidatePlanWide(const Plan& plan) {
    // Counts the plan's own recorders.
    return ValidatePlanWide(plan, plan.recorders.size());
}

// The recorder count is passed apart from the plan, so the check for at least one recorder can use
// a count other than plan.recorders.size().
PlanErrors ValidatePlanWide(const Plan& plan, std::size_t recorders) {
    PlanErrors errors;
    // Both ends of the version range are allowed.
    if (plan.version < kOldestPlanVersion || plan.version > kPlanVersion) {
        errors.push_back(PlanError{std::nullopt,
                                   {},
                                   std::nullopt,
                                   {},
                                   keys::kVersion,
                                   "must be " + std::to_string(kOldestPlanVersion) + " to " +
                                       std::to_string(kPlanVersion) + ", not " +
                                       std::to_string(plan.version)});
    }
    if (plan.model) {
        CheckModel(errors, *plan.model);
    }
    // Only a count of zero is a fault.
    if (recorders == 0) {
        errors.push_back(PlanError{std::nullopt,
                                   {},
                                   std::nullopt,
                                   {},
                                   keys::kRecorders,
                                   "a plan needs at least one recorder"});
    }
    return errors;
}

// Checks one recorder alone; `position` is the index its faults carry.
PlanErrors ValidateRecorder(const Recorder& recorder, std::size_t position) {
    PlanErrors errors;
    RecorderCheck(errors, recorder, position).Run();
    return errors;
}

// Faults come in this order: plan-wide, then each recorder in turn, then those CheckNetwork adds
// to the same list.
PlanErrors Validate(const Plan& plan) {
    PlanErrors errors = ValidatePlanWide(plan);
    for (std::size_t position = 0; position < plan.recorders.size(); ++position) {
        RecorderCheck(errors, plan.recorders[position], position).Run();
    }
    CheckNetwork(plan, errors);
    return errors;
}

} // namespace nvr::plan
