// SPDX-License-Identifier: MIT
// Plans read one recorder at a time: each recorder is handed over once, in order, with the
// plan-wide keys it rests on even when the file gives them after the recorders, and as soon as it
// is read, before the rest of the file (a syntax error after recorder 3 still finds recorders 1
// to 3 handed over), so that holding the whole plan cannot come back unseen.

#include "plan/PlanStream.h"

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using nvr::plan::CapacityRule;

// Notes what it is handed.
class Recording final : public nvr::plan::PlanConsumer {
public:
    void Begin(const nvr::plan::PlanHead& given) override {
        ++begun;
        head = given;
    }
    void Take(const nvr::plan::Recorder& recorder, std::size_t position) override {
        taken.push_back(std::to_string(position) + ":" + recorder.name);
    }

    int begun = 0;
    std::optional<nvr::plan::PlanHead> head;
    std::vector<std::string> taken; // "position:name"
};

struct Streamed {
    Recording recording;
    std::vector<std::string> faults;
};

Streamed Stream(const std::string& text, bool ruleGiven = false) {
    std::istringstream in(text);
    const nvr::plan::PlanSource source = nvr::plan::PlanSource::Copy(in);
    EXPECT_TRUE(source.IsOpen());
    Streamed streamed;
    for (const nvr::plan::PlanError& fault :
         nvr::plan::StreamPlan(source, ruleGiven, streamed.recording)) {
        streamed.faults.push_back(fault.Text());
    }
    return streamed;
}

struct Order {
    std::string name;
    std::string text;
    std::vector<std::string> taken;
    CapacityRule rule;
    std::optional<double> peakFactor; // of the plan's own model; none: no model
    int version;
};

// The file is searched for the keys after the recorders in pieces of 64 KiB. A plan whose
// "capacity-rule", after the recorders, begins `before` bytes ahead of the end of the first piece,
// so that it is found only across two of them.
Order RuleAcrossTwoPieces(const char* row, std::size_t before) {
    constexpr std::size_t kPiece = 65536;
    const std::string head = R"({"version": 2, "recorders": [{"name": ")";
    const std::string tail = R"("}], )";
    const std::string name(kPiece - before - head.size() - tail.size(), 'x');
    return {row,           head + name + tail + R"("capacity-rule": "window"})",
            {"0:" + name}, CapacityRule::Window,
            std::nullopt,  2};
}

// The search looks at eight bytes at a time: plans whose key after the recorders, written
// plainly or with an escape, begins at each of the eight places of those bytes in turn.
std::vector<Order> KeysAtEachPlaceOfAWord() {
    std::vector<Order> orders;
    for (std::size_t place = 0; place < sizeof(std::uint64_t); ++place) {
        const std::string name = "A" + std::string(place, 'x');
        const std::string head = R"({"version": 2, "recorders": [{"name": ")" + name + R"("}], )";
        orders.push_back({"RuleAfterTheRecordersAtPlace" + std::to_string(place),
                          head + R"("capacity-rule": "window"})",
                          {"0:" + name},
                          CapacityRule::Window,
                          std::nullopt,
                          2});
        orders.push_back({"EscapedKeyAfterTheRecordersAtPlace" + std::to_string(place),
                          head + R"("capacity-rul\u0065": "window"})",
                          {"0:" + name},
                          CapacityRule::Window,
                          std::nullopt,
                          2});
    }
    return orders;
}

const std::vector<Order>& WrittenOrders() {
    static const std::vector<Order> cases = {
        RuleAcrossTwoPieces("RuleAfterTheRecordersItsQuoteEndingAPiece", 1),
        RuleAcrossTwoPieces("RuleAfterTheRecordersAcrossTwoPieces", 7),
        {"HeadFirst",
         R"({"version": 2, "capacity-rule": "window", "recorders": [{"name": "A"}, {"name": "B"}]})",
         {"0:A", "1:B"},
         CapacityRule::Window,
         std::nullopt,
         2},
        {"RuleAfterTheRecorders",
         R"({"version": 2, "recorders": [{"name": "A"}, {"name": "B"}], "capacity-rule": "window"})",
         {"0:A", "1:B"},
         CapacityRule::Window,
         std::nullopt,
         2},
        {"VersionAfterTheRecorders",
         R"({"recorders": [{"name": "A"}], "version": 1})",
         {"0:A"},
         CapacityRule::DiskMakers,
         std::nullopt,
         1},
        {"ModelAfterTheRecorders",
         R"({"version": 2, "recorders": [{"name": "A"}], "model": {"peak-factor": 2}})",
         {"0:A"},
         CapacityRule::DiskMakers,
         2.0,
         2},
        // "e" written as \u0065: the key is "capacity-rule" all the same.
        {"EscapedKeyAfterTheRecorders",
         R"({"version": 2, "recorders": [{"name": "A"}], "capacity-rul\u0065": "window"})",
         {"0:A"},
         CapacityRule::Window,
         std::nullopt,
         2},
        // The name looks like a key the recorders rest on, but is none: read twice, handed once.
        {"ANameThatSpellsAKey",
         R"({"version": 2, "recorders": [{"name": "model"}, {"name": "B"}]})",
         {"0:model", "1:B"},
         CapacityRule::DiskMakers,
         std::nullopt,
         2},
        {"SchemaAndUnknownOrderAround",
         R"({"recorders": [{"name": "A"}], "$schema": "x", "model": {}, "version": 2})",
         {"0:A"},
         CapacityRule::DiskMakers,
         1.5,
         2},
    };
    return cases;
}

const std::vector<Order>& Orders() {
    static const std::vector<Order> cases = [] {
        std::vector<Order> orders = KeysAtEachPlaceOfAWord();
        orders.insert(orders.end(), WrittenOrders().begin(), WrittenOrders().end());
        return orders;
    }();
    return cases;
}

class KeyOrder : public testing::TestWithParam<Order> {};

TEST_P(KeyOrder, HandsEachRecorderOnceWithTheHeadItRestsOn) {
    const Order& c = GetParam();
    const Streamed streamed = Stream(c.text);
    EXPECT_TRUE(streamed.faults.empty()) << testing::PrintToString(streamed.faults);
    EXPECT_EQ(streamed.recording.taken, c.taken);
    EXPECT_EQ(streamed.recording.begun, 1);
    ASSERT_TRUE(streamed.recording.head);
    const nvr::plan::PlanHead& head = *streamed.recording.head;
    EXPECT_EQ(head.capacityRule, c.rule);
    EXPECT_EQ(head.version, c.version);
    ASSERT_EQ(head.model.has_value(), c.peakFactor.has_value());
    if (c.peakFactor) {
        EXPECT_EQ(head.model->peakFactor, *c.peakFactor);
    }
}

INSTANTIATE_TEST_SUITE_P(PlanFiles, KeyOrder, testing::ValuesIn(Orders()),
                         [](const testing::TestParamInfo<Order>& row) { return row.param.name; });

TEST(PlanStream, HandsRecordersOverBeforeTheFileIsReadToItsEnd) {
    const Streamed streamed =
        Stream(R"({"version": 2, "recorders": [{"name": "A"}, {"name": "B"}, {"name": "C"}, )"
               R"({"name": "D" oops)");
    EXPECT_EQ(streamed.recording.taken, (std::vector<std::string>{"0:A", "1:B", "2:C"}));
    ASSERT_EQ(streamed.faults.size(), 1U);
    EXPECT_EQ(streamed.faults[0].rfind("plan: not JSON: ", 0), 0U) << streamed.faults[0];
}

TEST(PlanStream, StopsHandingOverAtTheFirstFaultAndListsEveryFault) {
    const Streamed streamed = Stream(
        R"({"version": 2, "recorders": [{"name": "A"}, {"channels": 0}, {"name": "C", "disks": 0}]})");
    EXPECT_EQ(streamed.recording.taken, (std::vector<std::string>{"0:A"}));
    EXPECT_EQ(streamed.faults,
              (std::vector<std::string>{
                  "recorder 2: channels: must be 1 to 256, not 0",
                  R"(recorder 3 "C": disks: the number of disks must be 1 to 1024, not 0)"}));
}

TEST(PlanStream, HandsNothingOverWithoutAVersion) {
    const Streamed streamed = Stream(R"({"recorders": [{"name": "A"}]})");
    EXPECT_TRUE(streamed.recording.taken.empty());
    EXPECT_EQ(streamed.faults, (std::vector<std::string>{
                                   "plan: version: missing; this program reads versions 1 to 2"}));
}

TEST(PlanStream, ACapacityRuleGivenOutsideNeedsNoSecondReading) {
    // The rule after the recorders does not matter when it is given from outside; the reading
    // hands the recorders over at once, so a syntax error at the end finds them handed.
    const std::string text =
        R"({"version": 2, "recorders": [{"name": "A"}], "capacity-rule": "window" oops)";
    EXPECT_EQ(Stream(text, true).recording.taken, (std::vector<std::string>{"0:A"}));
    EXPECT_TRUE(Stream(text, false).recording.taken.empty());
}

} // namespace
