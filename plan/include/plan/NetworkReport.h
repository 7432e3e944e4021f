// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plan/Network.h"
#include "plan/PlanError.h"

// What a plan's network, its switches' power and its purchases come to: each link's load against
// its capacity, each switch's PoE power against its budget and its ports' standard, each
// recorder's traffic, and the bill of materials.
namespace nvr::plan {

struct Plan;
struct Recorder;
struct RecorderResult;

// One link's load: the peak recording rates of the cameras behind it, the viewing named behind
// it, and the protocol overhead on both, against its capacity at the plan's utilisation limit.
struct LinkLoad {
    std::string name;
    bool isSwitch = false;
    std::string behind; // empty: into the core
    double capacityMbps = 0.0;
    int cameras = 0;            // switched on, behind the link
    double recordingMbps = 0.0; // their peak rates
    double viewingMbps = 0.0;   // live, playback and remote viewing behind the link
    double loadMbps = 0.0;      // both, with the overhead
    double allowedMbps = 0.0;   // the capacity at the utilisation limit
    bool over = false;          // the load is more than allowed; exactly at it passes
    std::string text;           // in words, "712.500 Mbit/s, more than the 700.000 ..."
};

// One switch's Power over Ethernet.
struct SwitchPower {
    std::string name;
    PoeStandard standard = PoeStandard::None;
    std::optional<double> budgetWatts;
    int poweredCameras = 0;
    double switchWatts = 0.0; // what the switch gives its ports, by their cameras' levels
    double deviceWatts = 0.0; // what the cameras draw at most
    bool overBudget = false;  // exactly at the budget passes
    std::string text;
    // Each camera whose power the switch's ports cannot give, in words.
    std::vector<std::string> portFaults;
};

// What a recorder takes in, sends out and writes to its disks.
struct RecorderTraffic {
    std::string name;
    double incomingMbps = 0.0;  // the peak rates of its cameras switched on
    double outgoingMbps = 0.0;  // the viewing of its cameras the plan names
    double diskWriteMBps = 0.0; // the incoming rate in MB (1024 x 1024 bytes) a second
};

struct NetworkResult {
    bool present = false; // the plan describes a network
    double overheadPercent = 0.0;
    double utilisationPercent = 0.0;
    std::vector<LinkLoad> links; // the uplinks, then the switches, in plan order
    std::vector<SwitchPower> switches;
    std::vector<RecorderTraffic> recorders;
    int linksOver = 0;
    int switchesOver = 0; // over budget or with a port fault
};

// One line of the bill of materials.
struct BillLine {
    std::string kind; // "recorder", "disk", "camera", "switch"
    std::string item; // what to buy, in words
    long long quantity = 0;
    std::optional<double> unitPrice;
    std::optional<double> linePrice; // unit price x quantity, to the cent
};

struct Bill {
    bool present = false; // the plan gives prices or a network
    std::string currency;
    std::vector<BillLine> lines;
    bool priced = false; // some line has a price
    double total = 0.0;  // of the priced lines, to the cent
    int unpricedLines = 0;
};

// A recorder as a network names it: its title, and how many cameras it has.
struct RecorderEntry {
    std::string title;
    std::size_t cameras = 0;
};
RecorderEntry RecorderEntryOf(const Recorder& recorder, std::size_t position);

// The faults of the plan's network, prices and project, each named by its field; the plan's
// recorders are judged elsewhere.
void CheckNetwork(const Plan& plan, PlanErrors& errors);
// The same, for a plan whose recorders have gone but for their entries, in plan order.
void CheckNetwork(const std::optional<Network>& network, const std::optional<Prices>& prices,
                  const std::vector<RecorderEntry>& recorders, PlanErrors& errors);

// A plan's network and bill of materials, gathered one recorder at a time (a plan CheckNetwork
// accepts, its recorders in plan order). Of a recorder it keeps only sums of its cameras behind
// each link and switch, and, when the plan has a network or prices (or `keepEvery`), its traffic
// and the few figures of its bill lines; never its cameras.
class NetworkTally {
public:
    NetworkTally(std::optional<Network> network, std::optional<Prices> prices,
                 bool keepEvery = false);
    NetworkTally(const NetworkTally&) = delete;
    NetworkTally& operator=(const NetworkTally&) = delete;

    // The next recorder of the plan; returns its traffic, final already.
    RecorderTraffic Add(const Recorder& recorder, const RecorderResult& result);
    // Once every recorder is added.
    NetworkResult Figures() const;
    Bill Purchases() const;

private:
    // The switch's power given to one group's cameras.
    struct GroupPower {
        int powered = 0;
        long long switchHundredths = 0;
        long long deviceHundredths = 0;
        std::vector<std::string> portFaults;
    };
    // What a recorder's bill lines say.
    struct BillRecorder {
        std::string name;
        long long count = 0;
        std::string disks;
        long long bays = 0;
        // The cameras switched on by model name, in the order the names first come; "" for
        // those without one.
        std::vector<std::pair<std::string, long long>> camerasOn;
    };
    // Where a title is named: groups by link and place, viewings by place.
    struct Named {
        bool seen = false; // its first recorder has been added
        std::vector<std::pair<std::size_t, std::size_t>> groups;
        std::vector<std::size_t> viewings;
    };

    void AddGroup(std::size_t link, std::size_t index, const RecorderResult& result);
    static BillRecorder BillRecorderOf(const Recorder& recorder, const RecorderResult& result);
    SwitchPower PowerOf(std::size_t index) const;

    bool m_hasNetwork;
    Network m_network;
    std::optional<Prices> m_prices;
    bool m_keep;
    std::vector<const NetworkLink*> m_links; // the uplinks, then the switches
    std::map<std::string, std::size_t> m_linkNames;
    std::map<std::string, Named> m_named;
    // What each link carries from its own cameras and viewers, before the links behind it.
    std::vector<long long> m_recordingBits;
    std::vector<long long> m_viewingBits;
    std::vector<int> m_cameras;
    std::vector<std::vector<GroupPower>> m_power; // by switch, by group
    std::vector<RecorderTraffic> m_traffic;
    std::vector<BillRecorder> m_bill;
    std::size_t m_added = 0;
};

// "1234.50": money to the cent.
std::string MoneyText(double amount);
// "15.40": watts to the hundredth.
std::string WattsText(double watts);

} // namespace nvr::plan
