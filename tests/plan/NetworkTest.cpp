// SPDX-License-Identifier: MIT
// The network, its switches' power and the bill of materials, against figures worked out by hand
// from the rules: a link carries the peak rates of the cameras behind it (a given rate without
// audio is its peak alone) plus the viewing behind it, times 1 + overhead; it may carry capacity x
// utilisation, and exactly that passes. A PoE camera takes the first standard whose device power
// holds it (by class: af up to class 3, at 4, bt type 3 up to 6, type 4 up to 8), and the switch
// gives that standard's power at its side: af 15.4 W, at 30 W, bt type 3 60 W, type 4 90 W.

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "plan/PlanJson.h"
#include "plan/Report.h"
#include "plan/ReportWriters.h"
#include "plan/Rules.h"

namespace {

using namespace nvr::plan;

// One recorder "R" of `cameras` cameras with a given peak rate in kbit/s, no audio, and the
// second stream's rate where it is not 0; then the plan's other keys as written.
std::string PlanText(int cameras, double peakKbps, double secondKbps, const std::string& rest) {
    std::string recorder = R"({"name": "R", "channels": )" + std::to_string(cameras) +
                           R"(, "source": "given", "audio": false, "bit-rate": )" +
                           std::to_string(peakKbps) + R"(, "peak-bit-rate": )" +
                           std::to_string(peakKbps);
    if (secondKbps > 0.0) {
        recorder += R"(, "second-stream": {"source": "given", "bit-rate": )" +
                    std::to_string(secondKbps) + R"(, "peak-bit-rate": )" +
                    std::to_string(secondKbps) + "}";
    }
    return R"({"version": 2, "recorders": [)" + recorder + "}]" + (rest.empty() ? "" : ", ") +
           rest + "}";
}

PlanReport Report(const std::string& text) {
    const PlanOrErrors read = ReadPlanJson(text);
    if (const auto* errors = std::get_if<PlanErrors>(&read)) {
        ADD_FAILURE() << errors->front().Text() << "\n" << text;
        return {};
    }
    return Compute(std::get<Plan>(read));
}

const LinkLoad* FindLink(const PlanReport& report, const std::string& name) {
    for (const LinkLoad& link : report.network.links) {
        if (link.name == name) {
            return &link;
        }
    }
    return nullptr;
}

struct LinkCase {
    std::string name;
    std::string plan;
    std::string link;
    std::string load; // Mbit/s, three decimals
    std::string allowed;
    bool over;
};

void PrintTo(const LinkCase& link, std::ostream* out) {
    *out << link.name;
}

// A switch "S" of a capacity taking every camera of "R", and the network's other keys.
std::string OneSwitch(const std::string& capacity, const std::string& network) {
    return R"("network": {)" + network + (network.empty() ? "" : ", ") +
           R"("switches": [{"name": "S", "capacity": )" + capacity +
           R"(, "cameras": [{"recorder": "R"}]}]})";
}

// 4 cameras of 5 Mbit/s with a second stream of 1 on "S" (100 Mbit/s, 10 % overhead, 37.4 %
// allowed); 2 viewers behind it watch 4 cameras on the `stream` and play back 2 Mbit/s.
std::string Watching(const std::string& stream) {
    return PlanText(4, 5000, 1000,
                    OneSwitch(R"("100 Mbit/s")",
                              R"("overhead-percent": 10, "utilisation-percent": 37.4, "viewing": [)"
                              R"({"at": "S", "viewers": 2, "cameras-watched": 4, "stream": ")" +
                                  stream + R"(", "playback-mbps": 2}])"));
}

// Switch "S2" (cameras 3 and 4) behind "S1" (1 and 2) behind uplink "U", defaults otherwise.
std::string Chain() {
    return PlanText(
        4, 5000, 0,
        R"("network": {"uplinks": [{"name": "U", "capacity": "1 Gbit/s"}], "switches": [)"
        R"({"name": "S1", "behind": "U", "cameras": [{"recorder": "R", "cameras": [1, 2]}]},)"
        R"({"name": "S2", "behind": "S1", "cameras": [{"recorder": "R", "cameras": [3, 4]}]}]})");
}

const std::vector<LinkCase>& LinkCases() {
    static const std::vector<LinkCase> cases = {
        // 10 x 7 Mbit/s = 70 on 100 Mbit/s at 70 %: exactly at the limit.
        {"ExactlyAtItsLimit",
         PlanText(
             10, 7000, 0,
             OneSwitch(R"("100 Mbit/s")", R"("overhead-percent": 0, "utilisation-percent": 70)")),
         "S", "70.000", "70.000", false},
        // The same and 1 kbit/s of playback: 70.001.
        {"OneKbitOverItsLimit",
         PlanText(10, 7000, 0,
                  OneSwitch(R"("100 Mbit/s")",
                            R"("overhead-percent": 0, "utilisation-percent": 70, "viewing": [)"
                            R"({"at": "S", "viewers": 0, "playback-mbps": 0.001}])")),
         "S", "70.001", "70.000", true},
        // 8 x 5 = 40 Mbit/s, + 15 % = 46 on 100 Mbit/s at 46 %.
        {"OverheadUpToTheLimit",
         PlanText(8, 5000, 0,
                  OneSwitch("100", R"("overhead-percent": 15, "utilisation-percent": 46)")),
         "S", "46.000", "46.000", false},
        // + 15.01 % = 46.004.
        {"OverheadJustOverTheLimit",
         PlanText(8, 5000, 0,
                  OneSwitch("100", R"("overhead-percent": 15.01, "utilisation-percent": 46)")),
         "S", "46.004", "46.000", true},
        // 4 x (5 + 1 second stream) = 24; 2 viewers x 4 cameras x 1 (sub) = 8, playback 2:
        // 34 x 1.1 = 37.4 against 100 Mbit/s x 37.4 %.
        {"SubStreamViewersBehindTheLink", Watching("sub"), "S", "37.400", "37.400", false},
        // Main stream: 2 x 4 x 5 = 40, + 2 + 24 = 66 x 1.1 = 72.6.
        {"MainStreamViewersBehindTheLink", Watching("main"), "S", "72.600", "37.400", true},
        // A camera without a second stream is watched on its main stream: 3 x 2 x 5 = 30,
        // + 20 = 50 Mbit/s, no overhead, 10 Gbit/s at 0.5 %.
        {"SubStreamOfACameraWithoutOne",
         PlanText(4, 5000, 0,
                  OneSwitch(R"("10 Gbit/s")",
                            R"("overhead-percent": 0, "utilisation-percent": 0.5, "viewing": [)"
                            R"({"at": "S", "viewers": 3, "cameras-watched": 2}])")),
         "S", "50.000", "50.000", false},
        // Viewers at the core load no switch's link: 4 x (5 + 1) = 24, x 1.1.
        {"ViewersAtTheCore",
         PlanText(4, 5000, 1000,
                  OneSwitch("1000", R"("overhead-percent": 10, "viewing": [)"
                                    R"({"viewers": 2, "cameras-watched": 4}])")),
         "S", "26.400", "700.000", false},
        // Two switches of 2 cameras each behind an uplink: 4 x 5 = 20, + 15 % by default; 70 %
        // of 1 Gbit/s by default.
        {"UplinkCarriesTheSwitchesBehindIt", Chain(), "U", "23.000", "700.000", false},
        // S1 carries S2 behind it as well: all four; S2 its own two, 10 x 1.15.
        {"SwitchCarriesTheSwitchBehindIt", Chain(), "S1", "23.000", "700.000", false},
        {"SwitchAtTheEdgeCarriesItsOwn", Chain(), "S2", "11.500", "700.000", false},
    };
    return cases;
}

class LinkLoads : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkLoads, AreWorkedOutByHand) {
    const LinkCase& expected = GetParam();
    const PlanReport report = Report(expected.plan);
    const LinkLoad* link = FindLink(report, expected.link);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(MbitText(link->loadMbps), expected.load);
    EXPECT_EQ(MbitText(link->allowedMbps), expected.allowed);
    EXPECT_EQ(link->over, expected.over);
    EXPECT_EQ(report.network.linksOver, expected.over ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, LinkLoads, testing::ValuesIn(LinkCases()),
                         [](const auto& row) { return row.param.name; });

TEST(LinkLoads, SayInWordsWhetherTheyAreWithinTheirLimit) {
    const PlanReport at = Report(LinkCases()[0].plan);
    EXPECT_EQ(at.network.links.front().text,
              "70.000 Mbit/s, within the 70.000 Mbit/s allowed (70 % of 100 Mbit/s)");
    const PlanReport over = Report(LinkCases()[1].plan);
    EXPECT_EQ(over.network.links.front().text,
              "70.001 Mbit/s, more than the 70.000 Mbit/s allowed (70 % of 100 Mbit/s)");
    const std::string text = TextReport(over);
    EXPECT_NE(text.find("S: 70.001 Mbit/s, more than the 70.000 Mbit/s allowed (70 % of 100 "
                        "Mbit/s): OVER ITS LIMIT"),
              std::string::npos)
        << text;
}

// What the recorder takes in, sends to its viewers and writes: 4 x (5 + 1) = 24 Mbit/s in; 2 x
// 4 x 1 + 2 = 10 out; 24 000 000 / 8 / 1 048 576 = 2.861 MB a second.
TEST(RecorderTraffic, IsItsCamerasInItsViewersOutAndItsDiskWrites) {
    const PlanReport report = Report(LinkCases()[7].plan);
    ASSERT_EQ(report.network.recorders.size(), 1U);
    EXPECT_EQ(MbitText(report.network.recorders[0].incomingMbps), "24.000");
    EXPECT_EQ(MbitText(report.network.recorders[0].outgoingMbps), "8.000");
    EXPECT_EQ(MbitText(report.network.recorders[0].diskWriteMBps), "2.861");
}

struct PoeCase {
    std::string name;
    int cameras;
    std::string group; // the keys of the switch's one group besides "recorder"
    std::string switchKeys;
    std::string switchWatts;
    bool overBudget;
    std::size_t portFaults;
};

void PrintTo(const PoeCase& poe, std::ostream* out) {
    *out << poe.name;
}

const std::vector<PoeCase>& PoeCases() {
    static const std::vector<PoeCase> cases = {
        // 8 x 15.4 = 123.2 W.
        {"ClassThreeUpToTheBudget", 8, R"("poe-class": 3)",
         R"("poe-standard": "802.3af", "poe-budget": 123.2)", "123.20", false, 0},
        {"ClassThreeJustOverTheBudget", 8, R"("poe-class": 3)",
         R"("poe-standard": "802.3af", "poe-budget": 123.1)", "123.20", true, 0},
        // 12.95 W is af's most at the device: 2 x 15.4.
        {"WattsAtTheMostOfAf", 2, R"("poe-watts": 12.95)",
         R"("poe-standard": "802.3af", "poe-budget": 30.8)", "30.80", false, 0},
        // 13 W needs at: 2 x 30 W, which af ports do not give.
        {"WattsJustAboveAf", 2, R"("poe-watts": 13)",
         R"("poe-standard": "802.3af", "poe-budget": 60)", "60.00", false, 2},
        {"ClassFourOnAtPorts", 3, R"("poe-class": 4)",
         R"("poe-standard": "802.3at", "poe-budget": 89.9)", "90.00", true, 0},
        // 51 W is type 3's most: 60 W; 51.01 W needs type 4: 90 W.
        {"TypeThreeAtItsMost", 1, R"("poe-watts": 51)",
         R"("poe-standard": "802.3bt-type3", "poe-budget": 60)", "60.00", false, 0},
        {"JustAboveTypeThree", 1, R"("poe-watts": 51.01)",
         R"("poe-standard": "802.3bt-type3", "poe-budget": 90)", "90.00", false, 1},
        {"ClassEightOnTypeFour", 1, R"("poe-class": 8)",
         R"("poe-standard": "802.3bt-type4", "poe-budget": 90)", "90.00", false, 0},
        // Ports without PoE power nothing; without a budget no budget is broken.
        {"NoPoePorts", 2, R"("poe-class": 0)", R"("capacity": 1000)", "30.80", false, 2},
        // Cameras powered otherwise take nothing.
        {"NoPoeCameras", 4, R"("cameras": [1, 2])", R"("poe-standard": "802.3af", "poe-budget": 0)",
         "0.00", false, 0},
    };
    return cases;
}

class PoeBudgets : public testing::TestWithParam<PoeCase> {};

TEST_P(PoeBudgets, AreWorkedOutByHand) {
    const PoeCase& expected = GetParam();
    const std::string plan =
        PlanText(expected.cameras, 1000, 0,
                 R"("network": {"switches": [{"name": "S", )" + expected.switchKeys +
                     R"(, "cameras": [{"recorder": "R", )" + expected.group + "}]}]}");
    const PlanReport report = Report(plan);
    ASSERT_EQ(report.network.switches.size(), 1U);
    const SwitchPower& power = report.network.switches.front();
    EXPECT_EQ(WattsText(power.switchWatts), expected.switchWatts);
    EXPECT_EQ(power.overBudget, expected.overBudget);
    EXPECT_EQ(power.portFaults.size(), expected.portFaults);
}

INSTANTIATE_TEST_SUITE_P(Table, PoeBudgets, testing::ValuesIn(PoeCases()),
                         [](const auto& row) { return row.param.name; });

TEST(PoeBudgets, CountOnlyCamerasSwitchedOn) {
    const PlanReport report = Report(
        R"({"version": 2, "recorders": [{"name": "R", "channels": 4, "cameras": [{}, )"
        R"({"enabled": false}, {}]}], "network": {"switches": [{"name": "S", "poe-standard": )"
        R"("802.3at", "poe-budget": 60, "cameras": [{"recorder": "R", "poe-class": 4}]}]}})");
    ASSERT_EQ(report.network.switches.size(), 1U);
    EXPECT_EQ(report.network.switches[0].poweredCameras, 2);
    EXPECT_EQ(WattsText(report.network.switches[0].switchWatts), "60.00");
    EXPECT_FALSE(report.network.switches[0].overBudget);
    EXPECT_EQ(report.network.switches[0].text, "60.00 W for 2 cameras, within its 60 W budget");
}

struct BillCase {
    std::string name;
    std::string plan;
    std::vector<std::pair<std::string, long long>> quantities; // kind, quantity, in order
    std::string total;                                         // empty: no price at all
    int unpriced;
};

void PrintTo(const BillCase& bill, std::ostream* out) {
    *out << bill.name;
}

const std::string kPrices =
    R"("prices": {"currency": "EUR", "recorder": 1450, "disk": 240, "camera": 185, "switch": 310})";

const std::vector<BillCase>& BillCases() {
    static const std::vector<BillCase> cases = {
        // 1 x 1450 + 7 x 240 (6 in RAID 6 and a hot spare) + 4 x 185 = 3870.
        {"HotSparesAreBought",
         R"({"version": 2, "recorders": [{"name": "R", "channels": 4, "disk": "8 TB", "disks": 6,)"
         R"( "layout": "raid6", "hot-spares": 1}], )" +
             kPrices + "}",
         {{"recorder", 1}, {"disk", 7}, {"camera", 4}},
         "3870.00",
         0},
        // 12 cameras where one recorder takes 8: 2 recorders, 2 x 1450 + 240 + 12 x 185 = 5360.
        {"LimitsCallForMoreRecorders",
         R"({"version": 2, "recorders": [{"name": "R", "channels": 16, "cameras": [)"
         R"({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}], "limits": {"cameras": 8}}], )" +
             kPrices + "}",
         {{"recorder", 2}, {"disk", 1}, {"camera", 12}},
         "5360.00",
         0},
        // 4 x 4096 kbit/s for 30 days, 450 KB an hour per kbit/s: 5.436 x 10^12 bytes, which
        // RAID 5 of 1 TB disks holds with 7 (6 TB), not with the 3 planned.
        {"RetentionGrowsTheArray",
         R"({"version": 2, "recorders": [{"name": "R", "channels": 4, "source": "given",)"
         R"( "bit-rate": 4096, "audio": false, "disk": "1 TB", "disks": 3, "layout": "raid5",)"
         R"( "reserve-percent": 0, "reserve-gb": 0, "retention-days": 30}], )" +
             kPrices + "}",
         {{"recorder", 1}, {"disk", 7}, {"camera", 4}},
         "3870.00",
         0},
        // The same with 4 bays a recorder: the 7 disks call for 2 recorders, 2 x 1450 + 7 x 240
        // + 4 x 185 = 5320.
        {"GrownArrayCallsForMoreRecorders",
         R"({"version": 2, "recorders": [{"name": "R", "channels": 4, "source": "given",)"
         R"( "bit-rate": 4096, "audio": false, "disk": "1 TB", "disks": 3, "layout": "raid5",)"
         R"( "reserve-percent": 0, "reserve-gb": 0, "retention-days": 30, "limits": {"bays": 4}}], )" +
             kPrices + "}",
         {{"recorder", 2}, {"disk", 7}, {"camera", 4}},
         "5320.00",
         0},
        // Cameras are bought by model name, in the order each name first comes, those without
        // one together; a camera switched off is not bought: 1450 + 240 + 4 x 185 = 2430.
        {"CamerasByModelName",
         R"({"version": 2, "recorders": [{"name": "R", "channels": 5, "cameras": [)"
         R"({"model-name": "4 MP dome"}, {"model-name": "8 MP bullet"}, {},)"
         R"( {"model-name": "4 MP dome"}, {"model-name": "PTZ", "enabled": false}]}], )" +
             kPrices + "}",
         {{"recorder", 1}, {"disk", 1}, {"camera", 2}, {"camera", 1}, {"camera", 1}},
         "2430.00",
         0},
        // A switch's own price stands before the plan's; lines without a price are counted.
        {"SwitchPricesAndUnpricedLines",
         R"({"version": 2, "recorders": [{"name": "R", "channels": 2}], "network": {)"
         R"("switches": [{"name": "A", "price": 99.99}, {"name": "B"}]},)"
         R"( "prices": {"currency": "GBP", "camera": 100.5}})",
         {{"recorder", 1}, {"disk", 1}, {"camera", 2}, {"switch", 1}, {"switch", 1}},
         "300.99",
         3},
    };
    return cases;
}

class BillOfMaterials : public testing::TestWithParam<BillCase> {};

TEST_P(BillOfMaterials, IsWorkedOutByHand) {
    const BillCase& expected = GetParam();
    const PlanReport report = Report(expected.plan);
    ASSERT_TRUE(report.bill.present);
    std::vector<std::pair<std::string, long long>> quantities;
    for (const BillLine& line : report.bill.lines) {
        quantities.emplace_back(line.kind, line.quantity);
    }
    EXPECT_EQ(quantities, expected.quantities);
    EXPECT_EQ(MoneyText(report.bill.total), expected.total);
    EXPECT_EQ(report.bill.unpricedLines, expected.unpriced);
}

INSTANTIATE_TEST_SUITE_P(Table, BillOfMaterials, testing::ValuesIn(BillCases()),
                         [](const auto& row) { return row.param.name; });

// Each line of cameras says what to buy: the model's name, or "cameras" where none is given.
TEST(BillOfMaterials, NamesTheCamerasModel) {
    const PlanReport report = Report(BillCases()[4].plan);
    std::vector<std::string> cameras;
    for (const BillLine& line : report.bill.lines) {
        if (line.kind == "camera") {
            cameras.push_back(line.item);
        }
    }
    EXPECT_EQ(cameras,
              (std::vector<std::string>{"4 MP dome for R", "8 MP bullet for R", "cameras for R"}));
}

TEST(BillOfMaterials, IsAbsentFromAPlanWithoutPricesOrANetwork) {
    const PlanReport report = Report(R"({"version": 2, "recorders": [{}]})");
    EXPECT_FALSE(report.bill.present);
    EXPECT_EQ(TextReport(report).find("Bill of materials"), std::string::npos);
}

struct RefusalCase {
    std::string name;
    std::string rest; // the plan's keys besides its one recorder "R" of 4 cameras
    std::string field;
    std::string message;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) {
    *out << refusal.name;
}

const std::vector<RefusalCase>& RefusalCases() {
    static const std::vector<RefusalCase> cases = {
        {"CapacityInWords", R"("network": {"switches": [{"name": "S", "capacity": "fast"}]})",
         "network.switches[1].capacity",
         "must be Mbit/s as a number or a text such as \"1 Gbit/s\" or \"100 Mbit/s\", not the "
         "text \"fast\""},
        {"NoCapacity", R"("network": {"uplinks": [{"name": "U", "capacity": 0}]})",
         "network.uplinks[1].capacity", "must be more than 0 and at most 400000, not 0"},
        {"UtilisationOfNothing", R"("network": {"utilisation-percent": 0})",
         "network.utilisation-percent", "must be more than 0 and at most 100, not 0"},
        {"OverheadOver100", R"("network": {"overhead-percent": 101})", "network.overhead-percent",
         "must be 0 to 100, not 101"},
        {"SameNameTwice", R"("network": {"uplinks": [{"name": "A"}], "switches": [{"name": "A"}]})",
         "network.switches[1].name", "\"A\" names another link too"},
        {"BehindNothing", R"("network": {"switches": [{"name": "S", "behind": "X"}]})",
         "network.switches[1].behind", "\"X\" is no uplink or switch of the network"},
        {"BehindInACircle",
         R"("network": {"switches": [{"name": "A", "behind": "B"}, {"name": "B", "behind": "A"}]})",
         "network.switches[1].behind", "the links behind \"A\" lead back to it"},
        {"UnknownStandard",
         R"("network": {"switches": [{"name": "S", "poe-standard": "802.3xx"}]})",
         "network.switches[1].poe-standard",
         "must be 802.3af, 802.3at, 802.3bt-type3 or 802.3bt-type4, not \"802.3xx\""},
        {"NegativeBudget", R"("network": {"switches": [{"name": "S", "poe-budget": -1}]})",
         "network.switches[1].poe-budget", "must be 0 to 100000, not -1"},
        {"UnknownRecorder",
         R"("network": {"switches": [{"name": "S", "cameras": [{"recorder": "Q"}]}]})",
         "network.switches[1].cameras[1].recorder", "\"Q\" is no recorder of the plan"},
        {"NoSuchCamera",
         R"("network": {"switches": [{"name": "S", "cameras": [{"recorder": "R", "cameras": [5]}]}]})",
         "network.switches[1].cameras[1].cameras", "camera 5 is not one of the 4 cameras of \"R\""},
        {"CameraOnTwoSwitches",
         R"("network": {"switches": [{"name": "S", "cameras": [{"recorder": "R"}]},)"
         R"( {"name": "T", "cameras": [{"recorder": "R", "cameras": [2]}]}]})",
         "network.switches[2].cameras[1].cameras", "camera 2 of \"R\" is behind \"S\" already"},
        {"ClassNine",
         R"("network": {"switches": [{"name": "S", "cameras": [{"recorder": "R", "poe-class": 9}]}]})",
         "network.switches[1].cameras[1].poe-class", "must be 0 to 8, not 9"},
        {"MoreWattsThanAnyStandard",
         R"("network": {"switches": [{"name": "S", "cameras": [{"recorder": "R", "poe-watts": 71.4}]}]})",
         "network.switches[1].cameras[1].poe-watts",
         "must be more than 0 and at most 71.3, not 71.4"},
        {"ClassAndWatts",
         R"("network": {"switches": [{"name": "S", "cameras": [{"recorder": "R", "poe-class": 2,)"
         R"( "poe-watts": 5}]}]})",
         "network.switches[1].cameras[1].poe-watts", "give poe-class or poe-watts, not both"},
        {"ViewersOfNoRecorder", R"("network": {"viewing": [{"recorder": "Q"}]})",
         "network.viewing[1].recorder", "\"Q\" is no recorder of the plan"},
        {"StreamOfNeither", R"("network": {"viewing": [{"stream": "third"}]})",
         "network.viewing[1].stream", "must be main or sub, not the text \"third\""},
        {"NegativeViewers", R"("network": {"viewing": [{"viewers": -1}]})",
         "network.viewing[1].viewers", "must be 0 to 10000, not -1"},
        {"NegativePrice", R"("prices": {"disk": -5})", "prices.disk",
         "must be 0 to 1000000000, not -5"},
        {"PriceAsText", R"("prices": {"disk": "cheap"})", "prices.disk",
         "must be a number, not the text \"cheap\""},
        {"UnknownProjectKey", R"("project": {"owner": "x"})", "project.owner", "unknown key"},
        {"NetworkKeyTwice", R"("network": {"overhead-percent": 5, "overhead-percent": 6})",
         "network.overhead-percent", "given more than once"},
        {"NetworkAsAList", R"("network": [])", "network", "must be an object, not a list"},
    };
    return cases;
}

class NetworkRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(NetworkRefusals, NameTheField) {
    const RefusalCase& refusal = GetParam();
    const PlanOrErrors read = ReadPlanJson(PlanText(4, 1000, 0, refusal.rest));
    ASSERT_TRUE(std::holds_alternative<PlanErrors>(read));
    const PlanErrors& errors = std::get<PlanErrors>(read);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().field, refusal.field);
    EXPECT_EQ(errors.front().message, refusal.message);
}

INSTANTIATE_TEST_SUITE_P(Table, NetworkRefusals, testing::ValuesIn(RefusalCases()),
                         [](const auto& row) { return row.param.name; });

// A saved plan reads back as it was: the network, prices and project included.
TEST(NetworkPlanFile, ReadsBackAsWritten) {
    const std::string text = PlanText(
        4, 1000, 0,
        R"("project": {"name": "P", "customer": "C", "installer": "I"}, )"
        R"("network": {"overhead-percent": 12.5, "uplinks": [{"name": "U", "capacity": "2.5 Gbit/s"}],)"
        R"( "switches": [{"name": "S", "capacity": 100, "behind": "U", "poe-budget": 65,)"
        R"( "poe-standard": "802.3at", "price": 80, "cameras": [{"recorder": "R", "cameras": [1, 3],)"
        R"( "poe-watts": 6.5}, {"recorder": "R", "cameras": [2], "poe-class": 4}]}],)"
        R"( "viewing": [{"name": "V", "at": "S", "recorder": "R", "viewers": 2, "cameras-watched": 3,)"
        R"( "stream": "main", "playback-mbps": 1.5, "remote-mbps": 2}]}, )" +
            kPrices);
    const PlanOrErrors read = ReadPlanJson(text);
    ASSERT_TRUE(std::holds_alternative<Plan>(read));
    const Plan& plan = std::get<Plan>(read);
    ASSERT_TRUE(plan.network.has_value());
    EXPECT_EQ(plan.network->uplinks.front().capacityMbps, 2500.0);
    EXPECT_EQ(plan.network->switches.front().cameras.size(), 2U);
    const PlanOrErrors again = ReadPlanJson(WritePlanJson(plan));
    ASSERT_TRUE(std::holds_alternative<Plan>(again));
    EXPECT_EQ(std::get<Plan>(again), plan);
}

} // namespace

namespace {

// 2 cameras of 5 Mbit/s behind "S" (100 Mbit/s, no overhead, 10 % allowed): 10.000 of 10.000;
// 2 x 15.4 = 30.8 W against a 30 W budget; the cameras at 100 each, nothing else priced.
const std::string kReported = PlanText(
    2, 5000, 0,
    R"("project": {"name": "P", "customer": "C", "installer": "I"}, )"
    R"("network": {"overhead-percent": 0, "utilisation-percent": 10, "switches": [{"name": "S",)"
    R"( "capacity": 100, "poe-standard": "802.3af", "poe-budget": 30, "cameras": [{"recorder":)"
    R"( "R", "poe-class": 3}]}]}, "prices": {"currency": "EUR", "camera": 100})");

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells(1);
    for (const char c : line) {
        if (c == ',') {
            cells.emplace_back();
        } else if (c != '\r') {
            cells.back() += c;
        }
    }
    return cells;
}

// The row of `kind` whose cell `column` holds `value`, as a map from the header's names.
std::map<std::string, std::string> CsvRow(const std::string& csv, const std::string& kind,
                                          const std::string& column, const std::string& value) {
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> header = Cells(line);
    while (std::getline(lines, line)) {
        const std::vector<std::string> cells = Cells(line);
        std::map<std::string, std::string> row;
        for (std::size_t index = 0; index < header.size() && index < cells.size(); ++index) {
            row[header[index]] = cells[index];
        }
        if (row["kind"] == kind && row[column] == value) {
            return row;
        }
    }
    return {};
}

} // namespace

TEST(NetworkReports, CsvHasRowsForLinksPowerAndTheBill) {
    const std::string csv = CsvReport(Report(kReported));
    const auto link = CsvRow(csv, "link", "link", "\"S\"");
    EXPECT_EQ(link.at("load_mbit_per_second"), "10.000");
    EXPECT_EQ(link.at("allowed_mbit_per_second"), "10.000");
    EXPECT_EQ(link.at("over_limit"), "no");
    EXPECT_EQ(link.at("cameras_behind"), "2");
    const auto poe = CsvRow(csv, "poe", "link", "\"S\"");
    EXPECT_EQ(poe.at("poe_used_w"), "30.80");
    EXPECT_EQ(poe.at("poe_budget_w"), "30.00");
    EXPECT_EQ(poe.at("over_limit"), "yes");
    EXPECT_EQ(poe.at("poe_standard"), "802.3af");
    const auto cameras = CsvRow(csv, "item", "quantity", "2");
    EXPECT_EQ(cameras.at("item"), "\"camera: cameras for R\"");
    EXPECT_EQ(cameras.at("line_price"), "200.00");
    EXPECT_EQ(CsvRow(csv, "bill", "currency", "\"EUR\"").at("line_price"), "200.00");
    // A recorder's outgoing rate (no viewers) and its disk writes: 10 000 000 / 8 / 1 048 576.
    const auto recorder = CsvRow(csv, "recorder", "recorder", "1");
    EXPECT_EQ(recorder.at("outgoing_mbit_per_second"), "0.000");
    EXPECT_EQ(recorder.at("disk_write_mb_per_second"), "1.192");
}

TEST(NetworkReports, JsonHasTheProjectNetworkAndBill) {
    const nlohmann::json json = nlohmann::json::parse(JsonReport(Report(kReported)));
    EXPECT_EQ(json.at("project").at("customer"), "C");
    EXPECT_EQ(json.at("network").at("links").at(0).at("load-mbit-per-second"), 10.0);
    EXPECT_EQ(json.at("network").at("links").at(0).at("over"), false);
    EXPECT_EQ(json.at("network").at("poe").at(0).at("over-budget"), true);
    EXPECT_EQ(json.at("network").at("recorders").at(0).at("incoming-mbit-per-second"), 10.0);
    EXPECT_EQ(json.at("bill").at("total"), 200.0);
    EXPECT_EQ(json.at("bill").at("lines-without-a-price"), 3);
    EXPECT_EQ(json.at("bill").at("currency"), "EUR");
}

TEST(NetworkReports, TextStartsWithTheProject) {
    const std::string text = TextReport(Report(kReported));
    EXPECT_EQ(text.rfind("Project:    P\nCustomer:   C\nInstaller:  I\n", 0), 0U) << text;
    EXPECT_NE(text.find("S: 30.80 W for 2 cameras, more than its 30 W budget: OVER ITS BUDGET"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  Total: 200.00 EUR (3 lines without a price)"), std::string::npos)
        << text;
}
