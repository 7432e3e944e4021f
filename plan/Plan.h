// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The plan of one or more recorders, as a plan file and the nvr-estimate options describe it.
// Settings are kept as the texts the calculator window offers, so that one validation serves the
// file, the options and a planner window alike.
namespace nvr::plan {

// The plan-file format this library writes; it reads this one and every earlier one.
inline constexpr int kPlanVersion = 2;
inline constexpr int kOldestPlanVersion = 1;

// Channel counts a recorder can run with; the count picks the bit-rate table.
inline constexpr int kChannelCounts[] = {4, 8, 16};

// Most disks one array may hold; keeps every capacity within 64 bits.
inline constexpr int kMaxDisks = 1024;

// How the disks of a recorder are combined.
enum class ArrayLayout { Single, Raid0, Raid1, Raid5, Raid6, Raid10 };

// How a disk's size turns into bytes. DiskMakers: a TB is 10^12 bytes and a GB 10^9, as disks are
// sold. Window: the calculator window's count, a GB is 1024 x 1024 KB and a TB label 1000 of them.
enum class CapacityRule { DiskMakers, Window };

// One camera channel, with the choices of a row of the calculator window.
struct Camera {
    std::string name;    // empty: shown as "Camera <n>"
    bool enabled = true; // the window's enable box
    std::string resolution = "1920x1080";
    std::string quality = "Highest";
    int frameRate = 30; // frames per second, one the resolution offers
    bool audio = true;
    double hoursPerDay = 24.0; // 0 to 24

    bool operator==(const Camera&) const = default;
};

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
    std::optional<double> incomingMbps; // compared with the cameras' bit rate, 1 Mbit = 1000 kbit
    std::optional<int> bays;            // disks of the groups and the hot spares
    std::optional<std::string> largestDisk; // a disk size as Storage::disk takes it

    bool operator==(const Limits&) const = default;
};

struct Recorder {
    std::string name;            // empty: shown as "Recorder <n>"
    int channels = 8;            // 4, 8 or 16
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
    std::vector<Recorder> recorders;

    // The same settings, whichever version of the file they came from: a plan read from a
    // version-1 file and saved reads back equal.
    bool operator==(const Plan& other) const {
        return capacityRule == other.capacityRule && recorders == other.recorders;
    }
};

} // namespace nvr::plan
