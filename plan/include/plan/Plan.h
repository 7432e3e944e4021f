// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "plan/Network.h"

// The plan of one or more recorders, as a plan file and the nvr-estimate options describe it.
// Settings are kept as the texts the calculator window offers, so that one validation serves the
// file, the options and a planner window alike.
namespace nvr::plan {

// The plan-file format this library writes; it reads this one and every earlier one.
inline constexpr int kPlanVersion = 2;
inline constexpr int kOldestPlanVersion = 1;

// Channel counts a recorder can run with; more than 8 picks the window's second bit-rate table.
inline constexpr int kMinChannels = 1;
inline constexpr int kMaxChannels = 256;
// The counts the calculator window offers, which the planner lists first.
inline constexpr int kChannelCounts[] = {4, 8, 16};

// Most disks one array may hold; keeps every capacity within 64 bits.
inline constexpr int kMaxDisks = 1024;

// How the disks of a recorder are combined.
enum class ArrayLayout { Single, Raid0, Raid1, Raid5, Raid6, Raid10 };

// How a disk's size turns into bytes. DiskMakers: a TB is 10^12 bytes and a GB 10^9, as disks are
// sold. Window: the calculator window's count, a GB is 1024 x 1024 KB and a TB label 1000 of them.
enum class CapacityRule { DiskMakers, Window };

// Where a stream's bit rate comes from: the calculator window's table, the camera's own
// figure, or the estimate of plan/BitRateModel.h.
enum class RateSource { Table, Given, Estimated };
enum class Codec { H264, H265, Mjpeg, H264Smart, H265Smart };
enum class Scene { Low, Medium, High };
// How a camera records: all of its hours a day, on motion or events, or by a weekly schedule.
enum class Recording { Continuous, Motion, Schedule };

// Recording on motion or events: the share of time with activity, the seconds kept before and
// after each event, and how many events an hour brings.
struct Motion {
    double activityPercent = 30.0;
    double preRecordSeconds = 5.0;
    double postRecordSeconds = 10.0;
    double eventsPerHour = 6.0;

    bool operator==(const Motion&) const = default;
};

// One block of a weekly schedule: on each of its days, from one minute of the day to another,
// recording continuously or on motion.
struct ScheduleBlock {
    unsigned days = 0; // bit 0 Monday ... bit 6 Sunday
    int fromMinute = 0;
    int toMinute = 24 * 60;
    Recording mode = Recording::Continuous; // Continuous or Motion

    bool operator==(const ScheduleBlock&) const = default;
};

// The settings of one video stream that decide its bit rate.
struct Stream {
    RateSource source = RateSource::Table;
    std::string resolution = "1920x1080";
    std::string quality = "Highest";
    int frameRate = 30;
    Codec codec = Codec::H264;
    Scene scene = Scene::Medium;
    double bitRate = 0.0;              // kbit/s on average, for a given rate
    std::optional<double> peakBitRate; // kbit/s, for a given rate

    bool operator==(const Stream&) const = default;
};

// One camera channel, with the choices of a row of the calculator window and what today's
// cameras add to them.
struct Camera {
    std::string name;    // empty: shown as "Camera <n>"
    bool enabled = true; // the window's enable box
    std::string resolution = "1920x1080";
    std::string quality = "Highest";
    int frameRate = 30; // frames per second, one the resolution offers for the table
    bool audio = true;
    double hoursPerDay = 24.0; // 0 to 24
    RateSource source = RateSource::Table;
    Codec codec = Codec::H264;
    Scene scene = Scene::Medium;
    double bitRate = 0.0;
    std::optional<double> peakBitRate;
    Recording recording = Recording::Continuous;
    Motion motion;
    std::vector<ScheduleBlock> schedule;
    std::optional<Stream> secondStream; // recorded continuously beside the main stream
    std::string preset;                 // the preset the settings were copied from, if any
    std::string modelName;              // the product it is ("4 MP dome"); empty: not said

    bool operator==(const Camera&) const = default;
};

// The factors of the bit-rate estimate; a plan may override any of them.
struct BitRateModel {
    double referenceKbps = 3400.0; // 1920x1080, 30 fps, H.264, medium scene, Highest
    double pixelExponent = 0.8;
    std::array<double, 5> codec = {1.0, 0.5, 6.0, 0.6, 0.3};       // in Codec's order
    std::array<double, 3> scene = {0.8, 1.0, 1.2};                 // in Scene's order
    std::array<double, 5> quality = {1.0, 0.85, 0.71, 0.56, 0.42}; // Highest ... Lowest
    double peakFactor = 1.5; // peak over average where no peak is given

    bool operator==(const BitRateModel&) const = default;
};

// The disks of a recorder: a size as the window takes it, and how many of them in which layout.
// The disks of a recorder: one size, RAID groups of one layout, hot spares, and the reserve kept
// free of recordings.
struct Storage {
    // "N TB" or "N GB" with a decimal N up to 100 TB (the window's labels among them), or a whole
    // number of GB written in digits ("500").
    std::string disk = "2 TB";
    int disks = 1; // per group
    ArrayLayout layout = ArrayLayout::Single;
    int groups = 1;
    int hotSpares = 0;
    // None: the capacity rule's default (plan/Capacity.h).
    std::optional<double> reservePercent;
    std::optional<double> reserveGB; // GB of 1024 x 1024 KB

    bool operator==(const Storage&) const = default;
};

// What a recorder can take, as its maker states it; none: no limit stated.
struct Limits {
    std::optional<int> cameras;
    std::optional<double> incomingMbps;     // against the cameras' peak rates, 1 Mbit = 1000 kbit
    std::optional<int> bays;                // disks of the groups and the hot spares
    std::optional<std::string> largestDisk; // a disk size as Storage::disk takes it

    bool operator==(const Limits&) const = default;
};

struct Recorder {
    std::string name;            // empty: shown as "Recorder <n>"
    int channels = 8;            // kMinChannels to kMaxChannels
    std::vector<Camera> cameras; // at most `channels`
    Storage storage;
    std::optional<double> retentionDays; // a target, more than 0
    double retentionMarginPercent = 0.0; // added to what the target needs
    Limits limits;
    std::string preset; // the recorder preset the settings came from, for the reader only

    bool operator==(const Recorder&) const = default;
};

struct Plan {
    // The version of the file the plan was read from; a plan is always written as kPlanVersion.
    int version = kPlanVersion;
    CapacityRule capacityRule = CapacityRule::DiskMakers;
    std::optional<BitRateModel> model; // the plan's own factors, when it overrides any
    std::vector<Recorder> recorders;
    std::optional<Network> network;
    std::optional<Prices> prices;
    std::optional<Project> project;

    // The same settings, whichever version of the file they came from: a plan read from a
    // version-1 file and saved reads back equal.
    bool operator==(const Plan& other) const {
        return capacityRule == other.capacityRule && model == other.model &&
               recorders == other.recorders && network == other.network && prices == other.prices &&
               project == other.project;
    }
};

} // namespace nvr::plan
