// SPDX-License-Identifier: MIT
#include "plan/NetworkReport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "plan/Capacity.h"
#include "plan/Keys.h"
#include "plan/Plan.h"
#include "plan/Report.h"
#include "plan/Rules.h"

namespace nvr::plan {

namespace {

// Rates are compared in whole bit/s, percentages in hundredths and power in hundredths of a
// watt, all as integers: a link exactly at its limit then passes exactly, as does a switch at
// its budget, whatever the sum of the doubles would round to.
__extension__ typedef __int128 Wide;
// Rates are decimal megabits, so 1 Mbit/s is a million bit/s; Bits and the conversions back to
// Mbit/s both use this factor.
constexpr double kBitPerMbit = 1e6;
constexpr double kHundredths = 100.0;
// The overhead is added to this whole, so an overhead of 10 % (1000 hundredths) scales a load by
// 11000 / 10000, which is 1.1.
constexpr long long kWholePercent = 10000; // 100 %, in hundredths
constexpr double kBytesPerMB = 1024.0 * 1024.0;
constexpr double kBitsPerByte = 8.0;

// Rounds to the nearest whole bit/s, so 71.3 Mbit/s becomes 71300000. Every link total is summed
// in these integers.
long long Bits(double mbps) {
    return std::llround(mbps * kBitPerMbit);
}

// Rounds to the nearest hundredth, so 15.4 W becomes 1540 and 10 % becomes 1000. Power budgets and
// percentages are compared in these units.
long long HundredthsOf(double value) {
    return std::llround(value * kHundredths);
}

// Prints exactly the given number of decimals in fixed notation; 12.5 with 2 decimals gives
// "12.50".
std::string Fixed(double value, int decimals) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

// The shortest decimal text that reads back as the same double, without an exponent: 71.3,
// 1000000000.
std::string Shortest(double value) {
    // Fixed notation without a precision needs every integer digit of the largest double, about
    // 309, so the buffer is sized well past that.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

// Builds the fault path from keys::kNetwork, the list name and a position counted from 1, so index
// 2 of the switches is named "[3]".
std::string Entry(const char* list, std::size_t index) {
    return std::string(keys::kNetwork) + "." + list + "[" + std::to_string(index + 1) + "]";
}

std::string Field(const std::string& entry, std::string_view key) {
    return entry + "." + std::string(key);
}

// The recorders by the title a plan file names them by; the first of two with one title.
std::map<std::string, std::size_t> RecordersByTitle(const std::vector<RecorderEntry>& recorders) {
    // A title held by two recorders keeps the position of the first, because emplace leaves an
    // existing key alone.
    std::map<std::string, std::size_t> titles;
    for (std::size_t position = 0; position < recorders.size(); ++position) {
        titles.emplace(recorders[position].title, position);
    }
    return titles;
}

// The recorder a viewing entry names; with one recorder, naming none names it.
std::optional<std::size_t> ViewedRecorder(std::size_t recorders,
                                          const std::map<std::string, std::size_t>& titles,
                                          const Viewing& viewing) {
    // A viewing with no recorder is accepted only when the plan has exactly one recorder.
    // Otherwise the empty name is looked up like any other title.
    if (viewing.recorder.empty() && recorders == 1) {
        return 0;
    }
    const auto found = titles.find(viewing.recorder);
    return found == titles.end() ? std::nullopt : std::optional(found->second);
}

// Uplinks come first and switches after them, so an index below uplinks.size() is an uplink. The
// pointers point into the network's vectors and stay valid only while those vectors are unchanged.
std::vector<const NetworkLink*> AllLinks(const Network& network) {
    std::vector<const NetworkLink*> links;
    links.reserve(network.uplinks.size() + network.switches.size());
    for (const NetworkLink& link : network.uplinks) {
        links.push_back(&link);
    }
    for (const NetworkLink& link : network.switches) {
        links.push_back(&link);
    }
    return links;
}

// Only the first link with a name is kept; CheckLink flags every later holder of that name by
// comparing its own index with this map.
std::map<std::string, std::size_t> LinksByName(const std::vector<const NetworkLink*>& links) {
    std::map<std::string, std::size_t> names;
    for (std::size_t index = 0; index < links.size(); ++index) {
        names.emplace(links[index]->name, index);
    }
    return names;
}

// The level of power a group's cameras need; none when they are powered otherwise.
std::optional<PoeLevel> GroupLevel(const CameraGroup& group) {
    // When both are given, the class wins over the watts; CheckSwitch reports giving both as a
    // fault.
    if (group.poeClass) {
        return PoeLevelForClass(*group.poeClass);
    }
    if (group.poeWatts) {
        return PoeLevelForWatts(*group.poeWatts);
    }
    return std::nullopt;
}

// The 0-based positions of a group's cameras in its recorder: its own list, or every camera.
std::vector<std::size_t> GroupCameras(const CameraGroup& group, std::size_t recorderCameras) {
    // An empty list stands for all of the recorder's cameras. Listed numbers outside
    // 1..recorderCameras are dropped here (CheckSwitch reports them), and a number listed twice
    // yields its position twice.
    std::vector<std::size_t> positions;
    if (group.cameras.empty()) {
        for (std::size_t position = 0; position < recorderCameras; ++position) {
            positions.push_back(position);
        }
    }
    for (const int number : group.cameras) {
        if (number >= 1 && static_cast<std::size_t>(number) <= recorderCameras) {
            positions.push_back(static_cast<std::size_t>(number - 1));
        }
    }
    return positions;
}

// Walks a plan's network and prices and appends one PlanError per fault to the caller's list. The
// recorders are matched by title, and m_placed lets one camera be claimed by only one switch
// across all the switches checked.
class NetworkCheck {
public:
    NetworkCheck(const std::vector<RecorderEntry>& recorders, PlanErrors& errors)
        : m_entries(recorders), m_errors(errors), m_recorders(RecordersByTitle(recorders)) {}

    void Run(const std::optional<Network>& network, const std::optional<Prices>& plannedPrices) {
        if (network) {
            CheckNetwork(*network);
        }
        if (plannedPrices) {
            const Prices& prices = *plannedPrices;
            const std::string prefix = std::string(keys::kPrices) + ".";
            // Each price may be zero: the minimum of kPriceRange is included.
            Range(prefix + keys::kCamera, prices.camera, kPriceRange, true);
            Range(prefix + keys::kRecorder, prices.recorder, kPriceRange, true);
            Range(prefix + keys::kDisk, prices.disk, kPriceRange, true);
            Range(prefix + keys::kSwitch, prices.networkSwitch, kPriceRange, true);
        }
    }

private:
    // Only the field path and the message are filled; the other PlanError members are left empty.
    void Fault(const std::string& field, std::string message) {
        m_errors.push_back(
            PlanError{std::nullopt, {}, std::nullopt, {}, field, std::move(message)});
    }

    // Within the range, its minimum included or not.
    void Range(const std::string& field, std::optional<double> value, const NumberRange& range,
               bool minimumIncluded) {
        if (!value) {
            return;
        }
        // An excluded minimum gives, for example, "must be more than 0 and at most 100, not 0"; an
        // included one gives "must be 0 to 100, not 150". A NaN fails both comparisons and is
        // reported too.
        const bool aboveMinimum =
            minimumIncluded ? *value >= range.minimum : *value > range.minimum;
        if (!(aboveMinimum && *value <= range.maximum)) {
            Fault(field, std::string("must be ") + (minimumIncluded ? "" : "more than ") +
                             Shortest(range.minimum) +
                             (minimumIncluded ? " to " : " and at most ") +
                             Shortest(range.maximum) + ", not " + Shortest(*value));
        }
    }

    void CheckNetwork(const Network& network) {
        const std::string prefix = std::string(keys::kNetwork) + ".";
        Range(prefix + keys::kOverheadPercent, network.overheadPercent, kOverheadPercentRange,
              true);
        // The utilisation percentage must lie strictly above its minimum, unlike the overhead.
        Range(prefix + keys::kUtilisationPercent, network.utilisationPercent,
              kUtilisationPercentRange, false);
        const std::vector<const NetworkLink*> links = AllLinks(network);
        const std::map<std::string, std::size_t> names = LinksByName(links);
        // Uplinks and switches are checked as one list so that names and behind chains can span
        // both. With 2 uplinks, index 3 is reported as the switch at position 2 (counted from 0),
        // so its path ends in "[2]".
        for (std::size_t index = 0; index < links.size(); ++index) {
            const bool isSwitch = index >= network.uplinks.size();
            const std::string entry = isSwitch
                                          ? Entry(keys::kSwitches, index - network.uplinks.size())
                                          : Entry(keys::kUplinks, index);
            CheckLink(*links[index], entry, index, links, names);
            if (isSwitch) {
                CheckSwitch(*links[index], entry);
            }
        }
        for (std::size_t index = 0; index < network.viewing.size(); ++index) {
            CheckViewing(network.viewing[index], Entry(keys::kViewing, index), names);
        }
    }

    void CheckLink(const NetworkLink& link, const std::string& entry, std::size_t index,
                   const std::vector<const NetworkLink*>& links,
                   const std::map<std::string, std::size_t>& names) {
        // names.at cannot throw here, because every non-empty name of links was put into names.
        // The first link with a name passes and later duplicates fail.
        if (link.name.empty()) {
            Fault(Field(entry, keys::kName), "a link needs a name");
        } else if (names.at(link.name) != index) {
            Fault(Field(entry, keys::kName), Quoted(link.name) + " names another link too");
        }
        Range(Field(entry, keys::kCapacity), link.capacityMbps, kCapacityMbpsRange, false);
        if (link.behind.empty()) {
            return;
        }
        // Following the links this one feeds reaches the core within as many steps as there
        // are links, or never.
        std::size_t at = index;
        // The chain starts at this link. Reaching a link with an empty behind means the chain ends
        // at the core. A loop elsewhere that never returns here (A behind B, B behind C, C behind
        // B) stops at the step bound without a fault for A, since B and C report it themselves.
        for (std::size_t step = 0; step <= links.size(); ++step) {
            const auto next = names.find(links[at]->behind);
            if (links[at]->behind.empty()) {
                return;
            }
            // An unknown name is reported only when this link names it directly; further up the
            // chain it is the fault of the link that names it.
            if (next == names.end()) {
                if (at == index) {
                    Fault(Field(entry, keys::kBehind),
                          Quoted(link.behind) + " is no uplink or switch of the network");
                }
                return; // that link's own fault
            }
            at = next->second;
            // Coming back to the starting link means a loop, and this includes a link that is
            // behind itself.
            if (at == index) {
                Fault(Field(entry, keys::kBehind),
                      "the links behind " + Quoted(link.name) + " lead back to it");
                return;
            }
        }
    }

    void CheckSwitch(const NetworkLink& link, const std::string& entry) {
        Range(Field(entry, keys::kPoeBudget), link.poeBudgetWatts, kPoeBudgetRange, true);
        Range(Field(entry, keys::kPrice), link.price, kPriceRange, true);
        for (std::size_t index = 0; index < link.cameras.size(); ++index) {
            const CameraGroup& group = link.cameras[index];
            const std::string at =
                entry + "." + keys::kCameras + "[" + std::to_string(index + 1) + "]";
            // Groups name recorders by title, and a duplicated title resolves to its first
            // recorder.
            const auto recorder = m_recorders.find(group.recorder);
            if (recorder == m_recorders.end()) {
                Fault(Field(at, keys::kRecorder),
                      Quoted(group.recorder) + " is no recorder of the plan");
                continue;
            }
            const std::size_t count = m_entries[recorder->second].cameras;
            for (const int number : group.cameras) {
                // Each listed number outside 1..count is reported once, with the recorder's camera
                // count.
                if (number < 1 || static_cast<std::size_t>(number) > count) {
                    Fault(Field(at, keys::kCameras),
                          "camera " + std::to_string(number) + " is not one of the " +
                              std::to_string(count) + " cameras of " + Quoted(group.recorder));
                }
            }
            // Each camera of a recorder may sit behind one switch only. The switch that placed it
            // first keeps it, and every later claim is reported with that first switch's name. A
            // number listed twice in one group is reported against its own switch.
            for (const std::size_t position : GroupCameras(group, count)) {
                const auto [place, first] =
                    m_placed.emplace(std::pair(recorder->second, position), link.name);
                if (!first) {
                    Fault(Field(at, keys::kCameras), "camera " + std::to_string(position + 1) +
                                                         " of " + Quoted(group.recorder) +
                                                         " is behind " + Quoted(place->second) +
                                                         " already");
                }
            }
            if (group.poeClass && group.poeWatts) {
                Fault(Field(at, keys::kPoeWatts), "give poe-class or poe-watts, not both");
            }
            if (group.poeClass) {
                // The class is checked as a number within kPoeClassRange, minimum included.
                Range(Field(at, keys::kPoeClass), double(*group.poeClass), kPoeClassRange, true);
            }
            // Watts must be above the range minimum, so 0 W is refused; an absent value is
            // skipped.
            Range(Field(at, keys::kPoeWatts), group.poeWatts, kPoeWattsRange, false);
        }
    }

    void CheckViewing(const Viewing& viewing, const std::string& entry,
                      const std::map<std::string, std::size_t>& names) {
        // An empty at is allowed, and that viewing's traffic is then charged to no link.
        if (!viewing.at.empty() && names.count(viewing.at) == 0) {
            Fault(Field(entry, keys::kAt),
                  Quoted(viewing.at) + " is no uplink or switch of the network");
        }
        // This faults a named title that no recorder has, and also an empty name when the plan has
        // more or fewer than one recorder.
        if (!ViewedRecorder(m_entries.size(), m_recorders, viewing)) {
            Fault(Field(entry, keys::kRecorder),
                  Quoted(viewing.recorder) + " is no recorder of the plan");
        }
        Range(Field(entry, keys::kViewers), double(viewing.viewers), kViewersRange, true);
        Range(Field(entry, keys::kCamerasWatched), double(viewing.camerasWatched),
              kCamerasWatchedRange, true);
        Range(Field(entry, keys::kPlaybackMbps), viewing.playbackMbps, kViewingMbpsRange, true);
        Range(Field(entry, keys::kRemoteMbps), viewing.remoteMbps, kViewingMbpsRange, true);
    }

    // Held by reference, so the recorder list passed in must outlive the check.
    const std::vector<RecorderEntry>& m_entries;
    PlanErrors& m_errors;
    // Recorder title to position in m_entries, filled once in the constructor.
    std::map<std::string, std::size_t> m_recorders;
    // Each camera placed behind a switch, by recorder and position: the switch's name.
    std::map<std::pair<std::size_t, std::size_t>, std::string> m_placed;
};

// The most bit/s one camera of the recorder sends on the stream a viewer watches.
long long WatchedBits(const RecorderResult& recorder, bool subStream) {
    // Takes the largest rate among the enabled cameras, so a viewing is sized for its busiest
    // camera. The sub stream is used only for cameras whose second stream is on, and the result is
    // 0 when no camera is enabled.
    long long most = 0;
    for (const CameraResult& camera : recorder.cameras) {
        if (!camera.settings.enabled) {
            continue;
        }
        const double mbps = subStream && camera.settings.secondStream ? camera.secondMbitPerSecond
                                                                      : camera.mainMbitPerSecond;
        most = std::max(most, Bits(mbps));
    }
    return most;
}

// The product is taken in long long: 2 viewers watching 4 cameras at 4 Mbit/s gives 32000000
// bit/s, and playback of 10 Mbit/s brings it to 42000000.
long long ViewingBits(const Viewing& viewing, const RecorderResult& recorder) {
    return static_cast<long long>(viewing.viewers) * viewing.camerasWatched *
               WatchedBits(recorder, viewing.subStream) +
           Bits(viewing.playbackMbps) + Bits(viewing.remoteMbps);
}

std::string CameraPlace(const RecorderResult& recorder, std::size_t position) {
    return recorder.name + ", " + recorder.cameras[position].name;
}

} // namespace

// Money is printed with two decimals, so 19.5 becomes "19.50".
std::string MoneyText(double amount) {
    return Fixed(amount, 2);
}

std::string WattsText(double watts) {
    return Fixed(watts, 2);
}

// Each recorder's title is derived from the recorder and its position, so entries are built in
// plan order.
void CheckNetwork(const Plan& plan, PlanErrors& errors) {
    std::vector<RecorderEntry> recorders;
    recorders.reserve(plan.recorders.size());
    for (std::size_t position = 0; position < plan.recorders.size(); ++position) {
        recorders.push_back(RecorderEntryOf(plan.recorders[position], position));
    }
    CheckNetwork(plan.network, plan.prices, recorders, errors);
}

void CheckNetwork(const std::optional<Network>& network, const std::optional<Prices>& prices,
                  const std::vector<RecorderEntry>& recorders, PlanErrors& errors) {
    NetworkCheck(recorders, errors).Run(network, prices);
}

// Only the title and the camera count are kept, which is all NetworkCheck needs of a recorder.
RecorderEntry RecorderEntryOf(const Recorder& recorder, std::size_t position) {
    return RecorderEntry{RecorderTitle(recorder, position), recorder.cameras.size()};
}

// Members initialise in their declared order, so m_keep reads m_hasNetwork and m_prices only if
// they are declared before it. With no network an empty one is used, which gives no links,
// switches or viewings.
NetworkTally::NetworkTally(std::optional<Network> network, std::optional<Prices> prices,
                           bool keepEvery)
    : m_hasNetwork(network.has_value()), m_network(std::move(network).value_or(Network{})),
      m_prices(std::move(prices)), m_keep(keepEvery || m_hasNetwork || m_prices.has_value()) {
    // m_links points into m_network, so m_network must not change after this point.
    m_links = AllLinks(m_network);
    m_linkNames = LinksByName(m_links);
    m_recordingBits.assign(m_links.size(), 0);
    m_viewingBits.assign(m_links.size(), 0);
    m_cameras.assign(m_links.size(), 0);
    // There is one row per switch and one GroupPower slot per camera group of that switch, filled
    // by AddGroup.
    m_power.resize(m_network.switches.size());
    for (std::size_t index = 0; index < m_links.size(); ++index) {
        const std::vector<CameraGroup>& groups = m_links[index]->cameras;
        for (std::size_t group = 0; group < groups.size(); ++group) {
            // Groups are gathered by the recorder title they name, from uplinks as well as
            // switches, as (link index, group index) pairs that Add later replays for that
            // recorder.
            m_named[groups[group].recorder].groups.emplace_back(index, group);
        }
    }
    for (std::size_t index = 0; index < m_network.switches.size(); ++index) {
        m_power[index].resize(m_network.switches[index].cameras.size());
    }
    for (std::size_t index = 0; index < m_network.viewing.size(); ++index) {
        // A viewing naming no recorder is stored under the empty title, where Add looks for it.
        m_named[m_network.viewing[index].recorder].viewings.push_back(index);
    }
}

// Called once per recorder in plan order, because the position counted here decides which recorder
// takes the unnamed viewings.
RecorderTraffic NetworkTally::Add(const Recorder& recorder, const RecorderResult& result) {
    const std::size_t position = m_added++;
    RecorderTraffic traffic;
    traffic.name = result.name;
    traffic.incomingMbps = result.totals.mbitPerSecond;
    // Example: 80 Mbit/s of incoming traffic writes about 9.54 MB/s to disk.
    traffic.diskWriteMBps = traffic.incomingMbps * kBitPerMbit / kBitsPerByte / kBytesPerMB;
    // A network names a recorder by its title, and two of one title by the first; with one
    // recorder, a viewing naming none names it.
    const Named* named = nullptr;
    // Only the first recorder to arrive with a title takes that title's groups and viewings; seen
    // stops a later recorder of the same title, as in RecordersByTitle.
    if (const auto found = m_named.find(result.name);
        found != m_named.end() && !found->second.seen) {
        found->second.seen = true;
        named = &found->second;
    }
    std::vector<std::size_t> viewings =
        named != nullptr ? named->viewings : std::vector<std::size_t>{};
    // The first recorder added also takes every viewing that names no recorder.
    if (position == 0) {
        if (const auto unnamed = m_named.find(std::string()); unnamed != m_named.end()) {
            viewings.insert(viewings.end(), unnamed->second.viewings.begin(),
                            unnamed->second.viewings.end());
        }
    }
    long long outgoing = 0;
    for (const std::size_t index : viewings) {
        const Viewing& viewing = m_network.viewing[index];
        const long long bits = ViewingBits(viewing, result);
        outgoing += bits;
        // The viewing's bits always count as the recorder's outgoing traffic, but they are charged
        // to a link only when at names one.
        if (const auto at = m_linkNames.find(viewing.at); at != m_linkNames.end()) {
            m_viewingBits[at->second] += bits;
        }
    }
    traffic.outgoingMbps = static_cast<double>(outgoing) / kBitPerMbit;
    if (named != nullptr) {
        for (const auto& [link, group] : named->groups) {
            AddGroup(link, group, result);
        }
    }
    // Per-recorder traffic and bill lines are kept only when asked for, or when a network or
    // prices are present.
    if (m_keep) {
        m_traffic.push_back(traffic);
        m_bill.push_back(BillRecorderOf(recorder, result));
    }
    return traffic;
}

// Only enabled cameras add recording bits and count toward the link. Groups on uplinks stop after
// that, since only switches have PoE slots in m_power.
void NetworkTally::AddGroup(std::size_t link, std::size_t index, const RecorderResult& result) {
    const CameraGroup& group = m_links[link]->cameras[index];
    const std::vector<std::size_t> positions = GroupCameras(group, result.cameras.size());
    for (const std::size_t position : positions) {
        if (result.cameras[position].settings.enabled) {
            m_recordingBits[link] += Bits(result.cameras[position].mbitPerSecond);
            ++m_cameras[link];
        }
    }
    if (link < m_network.uplinks.size()) {
        return;
    }
    const NetworkLink& networkSwitch = *m_links[link];
    // Cameras with neither a PoE class nor watts draw no switch power.
    const std::optional<PoeLevel> level = GroupLevel(group);
    if (!level) {
        return;
    }
    GroupPower& power = m_power[link - m_network.uplinks.size()][index];
    const std::optional<PoeLevel> port = PoeLevelOf(networkSwitch.poeStandard);
    // The group's own watts take precedence, and the level's device watts are used only when none
    // are given.
    const double device = group.poeWatts.value_or(level->deviceWatts);
    for (const std::size_t position : positions) {
        if (!result.cameras[position].settings.enabled) {
            continue;
        }
        ++power.powered;
        power.switchHundredths += HundredthsOf(level->switchWatts);
        power.deviceHundredths += HundredthsOf(device);
        // A camera is reported when the switch's standard gives no PoE level, or when its highest
        // class is below the one the camera needs; the watts are still added to the total.
        if (!port || port->highestClass < level->highestClass) {
            power.portFaults.push_back(
                CameraPlace(result, position) + ": needs " + std::string(level->name) + " (" +
                WattsText(level->switchWatts) + " W at the switch for " + WattsText(device) +
                " W at the camera), more than " +
                (port ? "the switch's " + std::string(port->name) + " ports give"
                      : std::string("the switch gives: its ports give no power")));
        }
    }
}

NetworkTally::BillRecorder NetworkTally::BillRecorderOf(const Recorder& recorder,
                                                        const RecorderResult& result) {
    // The array that holds the retention target where the planned one does not, and the
    // recorders its bays call for beside those the planned storage does.
    const bool grown =
        result.retention && !result.retention->met && result.retention->neededStorage.has_value();
    const Storage& storage = grown ? *result.retention->neededStorage : result.storage;
    BillRecorder bill;
    bill.count = result.recordersNeeded;
    if (const std::optional<int> bays = recorder.limits.bays; bays && *bays > 0) {
        // This rounds up: 10 bays of disks in a recorder with 8 bays gives (10 + 7) / 8 = 2
        // recorders, and the count never drops below recordersNeeded.
        bill.count = std::max(bill.count, (BaysOf(storage) + *bays - 1LL) / *bays);
    }
    bill.name = result.name;
    bill.disks = result.diskText + " disks for " + result.name;
    if (storage.hotSpares > 0) {
        bill.disks += ", " + std::to_string(storage.hotSpares) +
                      (storage.hotSpares == 1 ? " hot spare" : " hot spares") + " among them";
    }
    bill.bays = BaysOf(storage);
    // The cameras switched on, by model name in the order each name first comes; those without
    // one make one line of "cameras".
    for (const CameraResult& camera : result.cameras) {
        if (!camera.settings.enabled) {
            continue;
        }
        const std::string& model = camera.settings.modelName;
        const auto found = std::find_if(
            bill.camerasOn.begin(), bill.camerasOn.end(),
            [&](const std::pair<std::string, long long>& line) { return line.first == model; });
        if (found == bill.camerasOn.end()) {
            bill.camerasOn.emplace_back(model, 1);
        } else {
            ++found->second;
        }
    }
    return bill;
}

NetworkResult NetworkTally::Figures() const {
    NetworkResult result;
    result.present = m_hasNetwork;
    result.overheadPercent = m_network.overheadPercent.value_or(kDefaultOverheadPercent);
    result.utilisationPercent = m_network.utilisationPercent.value_or(kDefaultUtilisationPercent);
    result.recorders = m_traffic;
    const std::vector<const NetworkLink*>& links = m_links;
    const std::map<std::string, std::size_t>& names = m_linkNames;
    // Each link carries its own and, link by link towards the core, every link it feeds.
    std::vector<long long> recordingTotal(links.size(), 0);
    std::vector<long long> viewingTotal(links.size(), 0);
    std::vector<int> camerasTotal(links.size(), 0);
    // Each link's own traffic is added to it and to each link up its behind chain. The chain stops
    // at an empty or unknown name, or before re-adding to the start. Example: switch S behind A, A
    // behind uplink U, so S's bits count on S, A and U. The step bound stops loops that never
    // return to the start.
    for (std::size_t index = 0; index < links.size(); ++index) {
        std::size_t at = index;
        for (std::size_t step = 0; step < links.size(); ++step) {
            recordingTotal[at] += m_recordingBits[index];
            viewingTotal[at] += m_viewingBits[index];
            camerasTotal[at] += m_cameras[index];
            const auto next = names.find(links[at]->behind);
            if (next == names.end() || next->second == index) {
                break;
            }
            at = next->second;
        }
    }
    const long long overhead = HundredthsOf(result.overheadPercent);
    const long long limit = HundredthsOf(result.utilisationPercent);
    for (std::size_t index = 0; index < links.size(); ++index) {
        const NetworkLink& link = *links[index];
        LinkLoad load;
        load.name = link.name;
        load.isSwitch = index >= m_network.uplinks.size();
        load.behind = link.behind;
        load.capacityMbps = link.capacityMbps;
        load.cameras = camerasTotal[index];
        load.recordingMbps = static_cast<double>(recordingTotal[index]) / kBitPerMbit;
        load.viewingMbps = static_cast<double>(viewingTotal[index]) / kBitPerMbit;
        // Uses 128 bits because bit/s totals multiplied by more than 10000 can pass the long long
        // range.
        const Wide payload = Wide{recordingTotal[index]} + viewingTotal[index];
        // Example: 900 Mbit/s of payload with 10 % overhead gives 900e6 × 11000, and a 1000 Mbit/s
        // link at 95 % allows 1e9 × 9500. The first is larger, so the link is over, showing 990 of
        // 950 Mbit/s.
        const Wide loadScaled = payload * (kWholePercent + overhead);
        const Wide allowedScaled = Wide{Bits(link.capacityMbps)} * limit;
        load.over = loadScaled > allowedScaled;
        load.loadMbps = static_cast<double>(loadScaled) / kWholePercent / kBitPerMbit;
        load.allowedMbps = static_cast<double>(allowedScaled) / kWholePercent / kBitPerMbit;
        load.text = MbitText(load.loadMbps) + " Mbit/s, " +
                    (load.over ? "more than the " : "within the ") + MbitText(load.allowedMbps) +
                    " Mbit/s allowed (" + Shortest(result.utilisationPercent) + " % of " +
                    CapacityText(link.capacityMbps) + ")";
        result.linksOver += load.over ? 1 : 0;
        result.links.push_back(std::move(load));
    }
    for (std::size_t index = 0; index < m_network.switches.size(); ++index) {
        SwitchPower power = PowerOf(index);
        // A switch counts once, whether it is over its budget, has port faults, or both.
        result.switchesOver += power.overBudget || !power.portFaults.empty() ? 1 : 0;
        result.switches.push_back(std::move(power));
    }
    return result;
}

SwitchPower NetworkTally::PowerOf(std::size_t index) const {
    const NetworkLink& link = m_network.switches[index];
    SwitchPower power;
    power.name = link.name;
    power.standard = link.poeStandard;
    power.budgetWatts = link.poeBudgetWatts;
    long long switchHundredths = 0;
    long long deviceHundredths = 0;
    // Group totals are summed in hundredths, and each group's port faults are appended in group
    // order.
    for (const GroupPower& group : m_power[index]) {
        power.poweredCameras += group.powered;
        switchHundredths += group.switchHundredths;
        deviceHundredths += group.deviceHundredths;
        power.portFaults.insert(power.portFaults.end(), group.portFaults.begin(),
                                group.portFaults.end());
    }
    power.switchWatts = static_cast<double>(switchHundredths) / kHundredths;
    power.deviceWatts = static_cast<double>(deviceHundredths) / kHundredths;
    const std::string used = WattsText(power.switchWatts) + " W for " +
                             std::to_string(power.poweredCameras) +
                             (power.poweredCameras == 1 ? " camera" : " cameras");
    if (power.budgetWatts) {
        // Compared in hundredths: two cameras at 15.4 W each give 3080, which is over a 30 W
        // budget of 3000.
        power.overBudget = switchHundredths > HundredthsOf(*power.budgetWatts);
        power.text = used + (power.overBudget ? ", more than its " : ", within its ") +
                     Shortest(*power.budgetWatts) + " W budget";
    } else {
        power.text = used + ", no budget given";
    }
    return power;
}

Bill NetworkTally::Purchases() const {
    Bill bill;
    bill.present = m_prices.has_value() || m_hasNetwork;
    // With no prices, each price stays empty and its lines count as unpriced.
    const Prices prices = m_prices.value_or(Prices{});
    bill.currency = prices.currency;
    long long totalCents = 0;
    const auto add = [&](std::string kind, std::string item, long long quantity,
                         std::optional<double> unitPrice) {
        BillLine line{std::move(kind), std::move(item), quantity, unitPrice, std::nullopt};
        if (unitPrice) {
            // The unit price is rounded to cents before it is multiplied, so 19.999 × 3 gives 6000
            // cents. The total sums cents, so line prices add up to it exactly.
            const long long cents = std::llround(*unitPrice * kHundredths) * quantity;
            line.linePrice = static_cast<double>(cents) / kHundredths;
            totalCents += cents;
            bill.priced = true;
        } else {
            ++bill.unpricedLines;
        }
        bill.lines.push_back(std::move(line));
    };
    for (const BillRecorder& recorder : m_bill) {
        std::string item = recorder.name;
        if (recorder.count > 1) {
            item += " (its limits call for " + std::to_string(recorder.count) + ")";
        }
        add("recorder", std::move(item), recorder.count, prices.recorder);
        // Disks are billed by the count of bays the billed storage fills.
        add("disk", recorder.disks, recorder.bays, prices.disk);
        for (const auto& [model, cameras] : recorder.camerasOn) {
            add("camera",
                (model.empty() ? std::string("cameras") : model) + " for " + recorder.name, cameras,
                prices.camera);
        }
    }
    if (m_hasNetwork) {
        for (const NetworkLink& link : m_network.switches) {
            // A switch's own price wins over the default switch price. Switches are billed only
            // when the plan has a network.
            add("switch", link.name, 1, link.price ? link.price : prices.networkSwitch);
        }
    }
    bill.total = static_cast<double>(totalCents) / kHundredths;
    return bill;
}

} // namespace nvr::plan
