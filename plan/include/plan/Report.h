// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plan/Capacity.h"
#include "plan/NetworkReport.h"
#include "plan/Plan.h"

// What a plan comes to: per camera, per recorder and for the whole plan. Volumes are in KB as the
// calculator counts them (1 MB = 1024 KB, 1 GB = 1024 x 1024 KB); the texts are the window's
// number texts ("%5.2f", an exact half rounded up) for the same figures.
namespace nvr::plan {

// A volume summed over a whole plan, in KB. A recorder's capacity or need is below 2^64 KB and a
// plan has fewer than 2^64 recorders, so no such sum reaches 2^128: it cannot wrap around, as a
// 64-bit sum does for nine recorders of 1024 disks of 2 147 483 647 GB.
__extension__ typedef unsigned __int128 PlanKB;

struct CameraResult {
    std::size_t position = 0; // 0-based, in the recorder
    std::string name;         // the camera's name, or "Camera <n>"
    Camera settings;
    bool supported = true;  // the tables hold a rate for the settings
    double kbPerHour = 0.0; // while recording, every stream; 0 when switched off
    double kbPerDay = 0.0;  // the average day of the week, by its recording mode
    // The day of the week with the most recorded, Monday first.
    std::array<double, 7> kbByDay{};
    // What the network carries: the peak rates of its streams plus 64 kbit/s audio, 1 Mbit =
    // 1000 kbit; a table rate is its own peak.
    double mbitPerSecond = 0.0;
    double averageMbitPerSecond = 0.0; // the average rates, which storage counts
    // The peak rates of the main stream (with its audio) and of the second stream, alone.
    double mainMbitPerSecond = 0.0;
    double secondMbitPerSecond = 0.0;
    double recordedShare = 1.0; // of the week's hours the main stream records
    bool hourly = true;         // kbPerDay is kbPerHour times the hours a day, as the window counts
    // Window texts: "4246.88" ("Not support" for a combination without a rate), "99.54"; both
    // empty for a camera switched off, whose fields the window leaves alone.
    std::string mbPerHourText;
    std::string gbPerDayText;
};

// Sums over the cameras switched on.
struct Totals {
    double kbPerHour = 0.0;
    double kbPerDay = 0.0;
    std::array<double, 7> kbByDay{};
    double mbitPerSecond = 0.0;
    double averageMbitPerSecond = 0.0;
    std::string mbPerHourText; // "33975.00"
    std::string gbPerDayText;  // "796.29"
    // The busiest day of the week, when the days differ: 0 for Monday ... 6 for Sunday.
    std::optional<int> busiestDay;
    std::string busiestDayGBText;
};

// The retention target of a recorder and what it asks for.
struct RetentionResult {
    double days = 0.0;
    double marginPercent = 0.0;
    double daysWithMargin = 0.0; // the days the recordings must last, the margin added
    std::uint64_t volumeKB = 0;  // a day's volume times the days, rounded up to a whole KB
    // The volume with the margin added, in bytes rounded up to a whole byte and in KB rounded up.
    std::uint64_t neededBytes = 0;
    std::uint64_t neededKB = 0;
    std::string volumeGBText; // "%5.2f" of the GB
    std::string marginGBText; // the margin's share of neededKB
    std::string neededGBText;
    bool met = false; // the recordable capacity holds neededBytes
    // Single-disk storage only: the smallest size of the rule's list whose disk, less the
    // reserve, holds neededBytes; none when even the largest does not.
    std::optional<std::string> smallestLabel;
    // The recorder's storage grown until it holds neededBytes: more disks in its one group, or
    // more groups of its group's size; hot spares as they are. None above kMaxDisks bays.
    std::optional<Storage> neededStorage;
    std::optional<int> disksNeeded; // the disks of neededStorage's groups
};

// One stated limit of a recorder against what the recorder asks of it.
struct LimitCheck {
    std::string field;  // the plan-file key: "limits.cameras"
    std::string reason; // why more recorders are needed: "cameras", "bit rate", "bays", "disk size"
    bool broken = false;
    std::string text; // in words: "20 cameras switched on, more than the 16 it takes"
};

struct RecorderResult {
    std::size_t position = 0;
    std::string name; // the recorder's name, or "Recorder <n>"
    int channels = 8;
    std::vector<CameraResult> cameras;
    Totals totals;
    Storage storage;
    CapacityRule rule = CapacityRule::DiskMakers;
    std::string diskText;           // "4 TB", "1.5 TB", or "<n> GB" for digits
    std::uint64_t diskKB = 0;       // one disk, whole KB
    ArrayCapacity capacity;         // in bytes
    std::uint64_t usableKB = 0;     // the array's usable capacity, whole KB
    std::uint64_t recordableKB = 0; // less the reserve, whole KB
    double reservePercent = 0.0;    // the reserve as taken, own or the rule's default
    double reserveGB = 0.0;
    // "%5.2f" of the GB; usable also in TB and TiB.
    std::string rawGBText;
    std::string rawTBText;
    std::string usableGBText;
    std::string usableTBText;
    std::string usableTiBText;
    std::string reserveGBText;
    std::string recordableGBText;
    bool recording = false; // some camera records; otherwise nothing fills the disks
    double hours = 0.0;     // until the recordable capacity is full
    double days = 0.0;
    std::string hoursText; // "60.28 Hour"
    std::string daysText;  // " 2.51 Day"
    std::optional<RetentionResult> retention;
    std::vector<LimitCheck> limits; // the limits the recorder states, in plan-file order
    // Recorders of this kind the cameras and disks need: 1 unless a limit is broken, then the
    // most any broken limit asks for, and the reasons of the limits that ask for that many.
    int recordersNeeded = 1;
    std::vector<std::string> recordersNeededReasons;
};

struct PlanReport {
    CapacityRule rule = CapacityRule::DiskMakers;
    BitRateModel model;        // the estimate's factors the plan was computed with
    bool modelChanged = false; // the plan sets factors of its own
    // Every recorder's result, kept by Compute; a report summed one recorder at a time
    // (AddRecorder) keeps none.
    std::vector<RecorderResult> recorders;
    std::size_t recorderCount = 0;
    std::size_t camerasOn = 0;
    bool anyRetention = false; // some recorder has a retention target
    Totals totals;             // over every recorder
    PlanKB usableKB = 0;       // sum over the recorders
    std::string usableGBText;
    PlanKB recordableKB = 0; // sum over the recorders
    std::string recordableGBText;
    PlanKB neededKB = 0; // sum over the recorders with a retention target
    std::string neededGBText;
    NetworkResult network;
    Bill bill;
    Project project;
};

// A report of no recorders yet, for a plan of this rule and model (none: the estimate's own).
PlanReport StartReport(CapacityRule rule, const std::optional<BitRateModel>& model);
// Adds a recorder's figures to the plan's sums; FinishTotals then writes their texts.
void AddRecorder(PlanReport& report, const RecorderResult& recorder);
void FinishTotals(PlanReport& report);

// The report of a plan that Validate accepts (the result for any other plan is unspecified, but
// never undefined behaviour).
PlanReport Compute(const Plan& plan);
RecorderResult ComputeRecorder(const Recorder& recorder, std::size_t position, CapacityRule rule,
                               const BitRateModel& model = BitRateModel{});

} // namespace nvr::plan
