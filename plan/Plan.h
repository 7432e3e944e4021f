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

// The plan-file format this library reads and writes.
inline constexpr int kPlanVersion = 1;

// Channel counts a recorder can run with; the count picks the bit-rate table.
inline constexpr int kChannelCounts[] = {4, 8, 16};

// Most disks one array may hold; keeps every capacity within 64 bits.
inline constexpr int kMaxDisks = 1024;

// How the disks of a recorder are combined.
enum class ArrayLayout { Single, Raid0, Raid1, Raid5, Raid6, Raid10 };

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

// The disks of a recorder: a size as the window takes it, and how many of them in which layout.
struct Storage {
    // One of the window's thirteen labels ("2 TB") or a whole number of GB written in digits
    // ("500").
    std::string disk = "2 TB";
    int disks = 1;
    ArrayLayout layout = ArrayLayout::Single;

    bool operator==(const Storage&) const = default;
};

struct Recorder {
    std::string name;            // empty: shown as "Recorder <n>"
    int channels = 8;            // 4, 8 or 16
    std::vector<Camera> cameras; // at most `channels`
    Storage storage;
    std::optional<double> retentionDays; // a target, more than 0

    bool operator==(const Recorder&) const = default;
};

struct Plan {
    int version = kPlanVersion;
    std::vector<Recorder> recorders;

    bool operator==(const Plan&) const = default;
};

} // namespace nvr::plan
