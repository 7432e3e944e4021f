// SPDX-License-Identifier: MIT
#include "plan/Report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>

#include "Choices.h"
#include "CoreCalls.h"
#include "plan/Capacity.h"
#include "plan/ExactDecimal.h"
#include "plan/Layout.h"
#include "plan/RecordingTime.h"
#include "plan/Rules.h"
#include "plan/StreamRate.h"

namespace nvr::plan {

namespace {

constexpr double kKbitPerMbit = 1000.0;
constexpr double kHoursPerDay = 24.0;

std::string GBText(PlanKB kb) {
    return core_calls::NumberText(core_calls::GBFromKB(static_cast<double>(kb)));
}

// KB an hour of one kbit/s: 0.125 KB a second for 3600 seconds.
constexpr double kKBPerHourPerKbps = 450.0;

void FillTexts(Totals& totals) {
    totals.mbPerHourText = core_calls::NumberText(core_calls::MBFromKB(totals.kbPerHour));
    totals.gbPerDayText = core_calls::NumberText(core_calls::GBFromKB(totals.kbPerDay));
    // The first of the busiest days: max_element, not minmax_element, which gives the last.
    const auto least = std::min_element(totals.kbByDay.begin(), totals.kbByDay.end());
    const auto most = std::max_element(totals.kbByDay.begin(), totals.kbByDay.end());
    if (*most > *least) {
        totals.busiestDay = static_cast<int>(most - totals.kbByDay.begin());
        totals.busiestDayGBText = core_calls::NumberText(core_calls::GBFromKB(*most));
    }
}

// A stream's rates; with audio for the main stream. Table rates are the window's and carry the
// audio the core adds.
struct StreamFigures {
    double kbPerHour = 0.0;
    double kbPerWholeDay = 0.0; // 24 hours of it
    double averageKbps = 0.0;
    double peakKbps = 0.0;
};

StreamFigures ComputeStream(const Stream& stream, bool audio, int channels,
                            const BitRateModel& model) {
    StreamFigures figures;
    if (stream.source == RateSource::Table) {
        const core_calls::ChannelFigures table =
            core_calls::EstimateCamera(channels, QualityPosition(stream.quality).value_or(-1),
                                       ResolutionPosition(stream.resolution).value_or(-1),
                                       FrameRatePosition(stream.frameRate).value_or(-1), audio);
        figures.kbPerHour = table.kbPerHour;
        figures.kbPerWholeDay = table.kbPerDay; // the core's own figure, which the window shows
        figures.averageKbps = table.kbps;
        figures.peakKbps = table.kbps;
        return figures;
    }
    const StreamRate rate = stream.source == RateSource::Given ? GivenRate(stream, model)
                                                               : EstimatedRate(stream, model);
    const double audioKbps = audio ? kAudioKbps : 0.0;
    figures.averageKbps = rate.averageKbps + audioKbps;
    figures.peakKbps = rate.peakKbps + audioKbps;
    figures.kbPerHour = figures.averageKbps * kKBPerHourPerKbps;
    figures.kbPerWholeDay = figures.kbPerHour * kHoursPerDay;
    return figures;
}

CameraResult ComputeCamera(const Camera& camera, std::size_t position, int channels,
                           const BitRateModel& model) {
    CameraResult result;
    result.position = position;
    result.name = CameraTitle(camera, position);
    result.settings = camera;
    // No hours are no hours, however written: "-0" would show as "-0" hours and "-0.00" GB.
    const double hoursPerDay = camera.hoursPerDay == 0.0 ? 0.0 : camera.hoursPerDay;
    result.settings.hoursPerDay = hoursPerDay;
    if (!camera.enabled) {
        return result;
    }
    const StreamFigures main = ComputeStream(MainStream(camera), camera.audio, channels, model);
    const StreamFigures second = camera.secondStream
                                     ? ComputeStream(*camera.secondStream, false, channels, model)
                                     : StreamFigures{};
    result.supported = main.kbPerHour != 0.0;
    result.kbPerHour = main.kbPerHour + second.kbPerHour;
    // The settings as recorded: the camera's, with its hours as counted above.
    const std::array<double, kDaysPerWeek> hours = RecordedHours(result.settings);
    for (std::size_t day = 0; day < hours.size(); ++day) {
        result.kbByDay[day] = main.kbPerHour * hours[day] + second.kbPerHour * kHoursPerDay;
    }
    const bool wholeDays = camera.recording == Recording::Continuous &&
                           hoursPerDay == kHoursPerDay && !camera.secondStream;
    result.hourly = camera.recording == Recording::Continuous && !camera.secondStream;
    const auto [least, most] = std::minmax_element(result.kbByDay.begin(), result.kbByDay.end());
    if (wholeDays) {
        result.kbByDay.fill(main.kbPerWholeDay);
        result.kbPerDay = main.kbPerWholeDay;
    } else if (*least == *most) {
        result.kbPerDay = *least; // exactly, not a sum of seven divided by seven
    } else {
        result.kbPerDay = std::accumulate(result.kbByDay.begin(), result.kbByDay.end(), 0.0) /
                          static_cast<double>(kDaysPerWeek);
    }
    result.recordedShare = std::accumulate(hours.begin(), hours.end(), 0.0) /
                           (kHoursPerDay * static_cast<double>(kDaysPerWeek));
    result.mbitPerSecond = (main.peakKbps + second.peakKbps) / kKbitPerMbit;
    result.mainMbitPerSecond = main.peakKbps / kKbitPerMbit;
    result.secondMbitPerSecond = second.peakKbps / kKbitPerMbit;
    result.averageMbitPerSecond = (main.averageKbps + second.averageKbps) / kKbitPerMbit;
    result.mbPerHourText = result.supported
                               ? core_calls::NumberText(core_calls::MBFromKB(result.kbPerHour))
                               : "Not support";
    result.gbPerDayText = core_calls::NumberText(core_calls::GBFromKB(result.kbPerDay));
    return result;
}

// The recorder's storage with more disks in its one group, or more groups of its group's size,
// until the recordable bytes hold `neededBytes`. Recordable bytes never shrink as disks or groups
// are added (usable grows or stays, the reserve takes a fixed share of it plus a constant), so
// the first count that holds it is the answer.
std::optional<Storage> StorageNeeded(const Storage& storage, CapacityRule rule,
                                     std::uint64_t neededBytes) {
    Storage candidate = storage;
    int& count = storage.groups == 1 ? candidate.disks : candidate.groups;
    for (count = 1; BaysOf(candidate) <= kMaxDisks; ++count) {
        if (LayoutPossible(candidate.layout, candidate.disks) &&
            CapacityOf(candidate, rule).recordableBytes >= neededBytes) {
            return candidate;
        }
    }
    return std::nullopt;
}

RetentionResult ComputeRetention(double days, double marginPercent,
                                 const RecorderResult& recorder) {
    RetentionResult retention;
    retention.days = days;
    retention.marginPercent = marginPercent;
    // The need is judged on the figures as written, exactly (ExactDecimal.h): the double product
    // of 4.44 hours and 1024 days lands a fraction above the whole KB it is and would round up to
    // one KB more than a disk of exactly that size holds. A camera's KB an hour is a whole number
    // (450 KB per whole kbit/s, 28 800 for audio), so its decimal is exact too, and so are its
    // bytes an hour, which judge the need to the byte.
    std::vector<std::pair<Decimal, Decimal>> terms;
    std::vector<std::pair<Decimal, Decimal>> byteTerms;
    terms.reserve(recorder.cameras.size());
    byteTerms.reserve(recorder.cameras.size());
    for (const CameraResult& camera : recorder.cameras) {
        if (camera.kbPerHour > 0.0) {
            // Any other camera's day is the average day of its week, counted as one term.
            const double kb = camera.hourly ? camera.kbPerHour : camera.kbPerDay;
            const Decimal hours =
                camera.hourly ? DecimalOf(camera.settings.hoursPerDay) : DecimalOf(1.0);
            terms.emplace_back(DecimalOf(kb), hours);
            byteTerms.emplace_back(DecimalOf(kb * static_cast<double>(kBytesPerKB)), hours);
        }
    }
    retention.volumeKB = CeilOfSum(terms, DecimalOf(days));
    // Without a margin the days stand as written; a margin scales them.
    retention.daysWithMargin = marginPercent == 0.0 ? days : days * (1.0 + marginPercent / 100.0);
    retention.neededBytes = CeilOfSum(byteTerms, DecimalOf(retention.daysWithMargin));
    // ceil(ceil(1024 x) / 1024) = ceil(x): without a margin this is volumeKB exactly.
    retention.neededKB =
        retention.neededBytes / kBytesPerKB + (retention.neededBytes % kBytesPerKB != 0 ? 1 : 0);
    retention.volumeGBText = GBText(retention.volumeKB);
    retention.marginGBText = GBText(retention.neededKB - retention.volumeKB);
    retention.neededGBText = GBText(retention.neededKB);
    retention.met = recorder.capacity.recordableBytes >= retention.neededBytes;
    if (SingleDisk(recorder.storage)) {
        Storage one = recorder.storage;
        for (const std::string& size : DiskSizes(recorder.rule)) {
            one.disk = size;
            if (CapacityOf(one, recorder.rule).recordableBytes >= retention.neededBytes) {
                retention.smallestLabel = size;
                break;
            }
        }
    }
    retention.neededStorage = StorageNeeded(recorder.storage, recorder.rule, retention.neededBytes);
    if (retention.neededStorage) {
        retention.disksNeeded = retention.neededStorage->groups * retention.neededStorage->disks;
    }
    return retention;
}

// How many recorders of the kind it takes to stay within `limit` when one asks for `used`.
int RecordersFor(double used, double limit) {
    return std::max(1, static_cast<int>(std::ceil(used / limit)));
}

void CheckLimits(const Recorder& recorder, RecorderResult& result) {
    const Limits& limits = recorder.limits;
    const auto add = [&](std::string field, std::string reason, bool broken, std::string text,
                         int needed) {
        result.limits.push_back(LimitCheck{std::move(field), reason, broken, std::move(text)});
        if (!broken) {
            return;
        }
        if (needed > result.recordersNeeded) {
            result.recordersNeeded = needed;
            result.recordersNeededReasons.clear();
        }
        if (needed == result.recordersNeeded) {
            result.recordersNeededReasons.push_back(std::move(reason));
        }
    };
    if (limits.cameras) {
        const auto on =
            static_cast<int>(std::count_if(recorder.cameras.begin(), recorder.cameras.end(),
                                           [](const Camera& camera) { return camera.enabled; }));
        const bool broken = on > *limits.cameras;
        const std::string count = std::to_string(on) + (on == 1 ? " camera" : " cameras");
        add("limits.cameras", "cameras", broken,
            count + " switched on, " + (broken ? "more than the " : "within the ") +
                std::to_string(*limits.cameras) + " it takes",
            RecordersFor(on, *limits.cameras));
    }
    if (limits.incomingMbps) {
        // What the network brings in: every camera's peak, whether it records or not.
        const double rate = result.totals.mbitPerSecond;
        const bool broken = rate > *limits.incomingMbps;
        add("limits.incoming-mbps", "bit rate", broken,
            MbitText(rate) + " Mbit/s coming in at peak, " +
                (broken ? "more than its " : "within its ") + MbitText(*limits.incomingMbps) +
                " Mbit/s",
            RecordersFor(rate, *limits.incomingMbps));
    }
    if (limits.bays) {
        const int bays = result.capacity.bays;
        const bool broken = bays > *limits.bays;
        add("limits.bays", "bays", broken,
            std::to_string(bays) + (bays == 1 ? " disk, " : " disks, ") +
                (broken ? "more than its " : "within its ") + std::to_string(*limits.bays) +
                " bays",
            RecordersFor(bays, *limits.bays));
    }
    if (limits.largestDisk) {
        const bool broken = DiskBytes(recorder.storage.disk, result.rule) >
                            DiskBytes(*limits.largestDisk, result.rule);
        // More recorders of the kind take no larger disk: this limit asks for a smaller disk.
        result.limits.push_back(
            LimitCheck{"limits.largest-disk", "disk size", broken,
                       "disks of " + result.diskText + ", " + (broken ? "larger than" : "within") +
                           " its largest, " + DiskSizeText(*limits.largestDisk)});
    }
}

void Add(Totals& sum, const Totals& part) {
    sum.kbPerHour += part.kbPerHour;
    sum.kbPerDay += part.kbPerDay;
    for (std::size_t day = 0; day < sum.kbByDay.size(); ++day) {
        sum.kbByDay[day] += part.kbByDay[day];
    }
    sum.mbitPerSecond += part.mbitPerSecond;
    sum.averageMbitPerSecond += part.averageMbitPerSecond;
}

} // namespace

RecorderResult ComputeRecorder(const Recorder& recorder, std::size_t position, CapacityRule rule,
                               const BitRateModel& model) {
    RecorderResult result;
    result.position = position;
    result.name = RecorderTitle(recorder, position);
    result.channels = recorder.channels;
    result.cameras.reserve(recorder.cameras.size());
    // Summed in camera order, as the window sums its rows.
    for (std::size_t camera = 0; camera < recorder.cameras.size(); ++camera) {
        CameraResult cameraResult =
            ComputeCamera(recorder.cameras[camera], camera, recorder.channels, model);
        result.totals.kbPerHour += cameraResult.kbPerHour;
        result.totals.kbPerDay += cameraResult.kbPerDay;
        for (std::size_t day = 0; day < cameraResult.kbByDay.size(); ++day) {
            result.totals.kbByDay[day] += cameraResult.kbByDay[day];
        }
        result.totals.mbitPerSecond += cameraResult.mbitPerSecond;
        result.totals.averageMbitPerSecond += cameraResult.averageMbitPerSecond;
        result.cameras.push_back(std::move(cameraResult));
    }
    FillTexts(result.totals);

    result.storage = recorder.storage;
    result.rule = rule;
    result.diskText = DiskSizeText(recorder.storage.disk);
    result.capacity = CapacityOf(recorder.storage, rule);
    result.diskKB = result.capacity.diskBytes / kBytesPerKB;
    result.usableKB = result.capacity.usableBytes / kBytesPerKB;
    result.recordableKB = result.capacity.recordableBytes / kBytesPerKB;
    result.reservePercent = ReservePercent(recorder.storage, rule);
    result.reserveGB = ReserveGB(recorder.storage, rule);
    result.rawGBText = GBText(result.capacity.rawBytes / kBytesPerKB);
    result.rawTBText = core_calls::NumberText(TBOf(result.capacity.rawBytes));
    result.usableGBText = GBText(result.usableKB);
    result.usableTBText = core_calls::NumberText(TBOf(result.capacity.usableBytes));
    result.usableTiBText = core_calls::NumberText(TiBOf(result.capacity.usableBytes));
    result.reserveGBText = GBText(result.capacity.reserveBytes / kBytesPerKB);
    result.recordableGBText = GBText(result.recordableKB);
    result.recording = result.totals.kbPerDay > 0.0;
    // The day's volume spread over its 24 hours: with every camera recording all day this is the
    // window's hourly total exactly, since whole numbers of KB divide without rounding.
    const core_calls::FullTime time =
        core_calls::TimeUntilFull(result.recordableKB, result.totals.kbPerDay / kHoursPerDay);
    result.hours = time.hours;
    result.days = time.days;
    result.hoursText = core_calls::HoursText(time.hours);
    result.daysText = core_calls::DaysText(time.days);
    if (recorder.retentionDays) {
        result.retention =
            ComputeRetention(*recorder.retentionDays, recorder.retentionMarginPercent, result);
    }
    CheckLimits(recorder, result);
    return result;
}

PlanReport StartReport(CapacityRule rule, const std::optional<BitRateModel>& model) {
    PlanReport report;
    report.rule = rule;
    report.model = model.value_or(BitRateModel{});
    report.modelChanged = model.has_value();
    return report;
}

void AddRecorder(PlanReport& report, const RecorderResult& recorder) {
    Add(report.totals, recorder.totals);
    report.usableKB += recorder.usableKB;
    report.recordableKB += recorder.recordableKB;
    if (recorder.retention) {
        report.neededKB += recorder.retention->neededKB;
        report.anyRetention = true;
    }
    ++report.recorderCount;
    report.camerasOn += static_cast<std::size_t>(
        std::count_if(recorder.cameras.begin(), recorder.cameras.end(),
                      [](const CameraResult& camera) { return camera.settings.enabled; }));
}

void FinishTotals(PlanReport& report) {
    FillTexts(report.totals);
    report.usableGBText = GBText(report.usableKB);
    report.recordableGBText = GBText(report.recordableKB);
    report.neededGBText = GBText(report.neededKB);
}

PlanReport Compute(const Plan& plan) {
    PlanReport report = StartReport(plan.capacityRule, plan.model);
    report.project = plan.project.value_or(Project{});
    NetworkTally tally(plan.network, plan.prices, true);
    report.recorders.reserve(plan.recorders.size());
    for (std::size_t position = 0; position < plan.recorders.size(); ++position) {
        RecorderResult recorder =
            ComputeRecorder(plan.recorders[position], position, plan.capacityRule, report.model);
        AddRecorder(report, recorder);
        tally.Add(plan.recorders[position], recorder);
        report.recorders.push_back(std::move(recorder));
    }
    FinishTotals(report);
    report.network = tally.Figures();
    report.bill = tally.Purchases();
    return report;
}

} // namespace nvr::plan
