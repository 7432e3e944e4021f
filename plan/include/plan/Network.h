// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

// The network a plan's cameras send their video over, the power their switches give them, and
// what the plan's owner buys: settings as a plan file gives them. plan/NetworkReport.h computes
// what they come to; plan/Rules.h holds their defaults, ranges and the PoE standards' figures.
namespace nvr::plan {

// The Power over Ethernet a switch port gives, by the IEEE standard it meets; None: no power.
enum class PoeStandard { None, Af, At, BtType3, BtType4 };

// Cameras of one recorder plugged into one switch, and the power each of them draws. No camera
// numbers: every camera of the recorder. No class and no watts: powered otherwise.
struct CameraGroup {
    std::string recorder;           // the recorder's title: its name, or "Recorder <n>"
    std::vector<int> cameras;       // 1-based positions in the recorder
    std::optional<int> poeClass;    // 0 to 8
    std::optional<double> poeWatts; // at the camera

    bool operator==(const CameraGroup&) const = default;
};

// A link towards the recorders: a switch's uplink, or a site's uplink that switches sit behind.
struct NetworkLink {
    std::string name;
    double capacityMbps = 1000.0;
    std::string behind; // the link this one feeds; empty: straight into the recorders' core
    // A switch's own: its PoE budget in W and the standard of its ports, its cameras, its price.
    std::optional<double> poeBudgetWatts;
    PoeStandard poeStandard = PoeStandard::None;
    std::vector<CameraGroup> cameras;
    std::optional<double> price;

    bool operator==(const NetworkLink&) const = default;
};

// People watching one recorder's cameras from behind a link: live, played back and remote.
struct Viewing {
    std::string name;
    std::string at;       // the link the viewers sit behind; empty: at the core
    std::string recorder; // the recorder's title
    int viewers = 1;
    int camerasWatched = 1; // by each viewer at once
    bool subStream = true;  // the second stream where a camera has one, else its main stream
    double playbackMbps = 0.0;
    double remoteMbps = 0.0;

    bool operator==(const Viewing&) const = default;
};

// Defaults of the two percentages: plan/Rules.h.
struct Network {
    std::optional<double> overheadPercent;
    std::optional<double> utilisationPercent;
    std::vector<NetworkLink> uplinks;
    std::vector<NetworkLink> switches;
    std::vector<Viewing> viewing;

    bool operator==(const Network&) const = default;
};

// Unit prices of what a plan buys, in a currency named by the user; none: not priced.
struct Prices {
    std::string currency;
    std::optional<double> camera;
    std::optional<double> recorder;
    std::optional<double> disk;
    std::optional<double> networkSwitch; // a switch without a price of its own

    bool operator==(const Prices&) const = default;
};

// Who the plan is for and by whom, for a report's first page.
struct Project {
    std::string name;
    std::string customer;
    std::string installer;

    bool operator==(const Project&) const = default;
};

} // namespace nvr::plan
