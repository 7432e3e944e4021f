// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    double recordedShare = 1.0;        // of the week's hours the main stream records
    bool hourly = true; // kbPerDay is kbPerHour times the hours a day, as the window counts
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
    std::uint64_t neededKB = 0; // a day's volume times the days, rounded up to a whole KB
    std::string neededGBText;   // "%5.2f" of the GB
    bool met = false;           // the usable capacity holds neededKB
    // The smallest of the window's disk labels holding neededKB on one disk; none when even the
    // largest does not.
    std::optional<std::string> smallestLabel;
    // Disks of the recorder's size needed in its layout; none above kMaxDisks.
    std::optional<int> disksNeeded;
};

struct RecorderResult {
    std::size_t position = 0;
    std::string name; // the recorder's name, or "Recorder <n>"
    int channels = 8;
    std::vector<CameraResult> cameras;
    Totals totals;
    Storage storage;
    std::string diskText;       // the label, or "<n> GB", as the window's disk-size field
    std::uint64_t diskKB = 0;   // one disk
    std::uint64_t usableKB = 0; // the array's usable capacity
    std::string usableGBText;   // "%5.2f" of the GB
    double hours = 0.0;         // until the usable capacity is full
    double days = 0.0;
    std::string hoursText; // "60.28 Hour"
    std::string daysText;  // " 2.51 Day"
    std::optional<RetentionResult> retention;
};

struct PlanReport {
    BitRateModel model;        // the estimate's factors the plan was computed with
    bool modelChanged = false; // the plan sets factors of its own
    std::vector<RecorderResult> recorders;
    Totals totals;       // over every recorder
    PlanKB usableKB = 0; // sum over the recorders
    std::string usableGBText;
    PlanKB neededKB = 0; // sum over the recorders with a retention target
    std::string neededGBText;
};

// The report of a plan that Validate accepts (the result for any other plan is unspecified, but
// never undefined behaviour).
PlanReport Compute(const Plan& plan);
RecorderResult ComputeRecorder(const Recorder& recorder, std::size_t position,
                               const BitRateModel& model = BitRateModel{});

} // namespace nvr::plan
