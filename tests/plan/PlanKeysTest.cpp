// SPDX-License-Identifier: MIT
// The keys of plan files stand in one list: the reader knows each of them, the JSON Schema in
// docs/ names each of them and no other, and the schema's limits are the plan's own.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "plan/Keys.h"
#include "plan/PlanJson.h"
#include "plan/Rules.h"

namespace {

using Json = nlohmann::json;
namespace keys = nvr::plan::keys;

Json Schema() {
    std::ifstream file(NVR_SOURCE_DIR "/docs/plan.schema.json");
    return Json::parse(file);
}

// An object of a plan file: where the schema describes it, the keys it takes, and a plan that
// puts a key `%` into it.
struct Level {
    std::string name;
    Json::json_pointer schema;
    std::vector<std::string> keys;
    std::string plan;
};

template <typename List> std::vector<std::string> Texts(const List& list) {
    return std::vector<std::string>(std::begin(list), std::end(list));
}

const std::vector<Level>& Levels() {
    static const std::vector<Level> levels = {
        {"Top", Json::json_pointer("/properties"), Texts(keys::kTopKeys),
         R"({"version": 1, "recorders": [{}], %})"},
        {"Recorder", Json::json_pointer("/$defs/recorder/properties"), Texts(keys::kRecorderKeys),
         R"({"version": 1, "recorders": [{%}]})"},
        {"Camera", Json::json_pointer("/$defs/camera/properties"), Texts(keys::kCameraKeys),
         R"({"version": 1, "recorders": [{"cameras": [{%}]}]})"},
        {"Limits", Json::json_pointer("/$defs/limits/properties"), Texts(keys::kLimitKeys),
         R"({"version": 2, "recorders": [{"limits": {%}}]})"},
    };
    return levels;
}

// Named by its row, not dumped byte by byte.
void PrintTo(const Level& level, std::ostream* out) {
    *out << level.name;
}

class PlanKeys : public testing::TestWithParam<Level> {};

TEST_P(PlanKeys, AreTheSchemasProperties) {
    const Level& level = GetParam();
    const Json schema = Schema();
    std::set<std::string> named;
    for (const auto& [key, value] : schema.at(level.schema).items()) {
        named.insert(key);
    }
    EXPECT_EQ(named, std::set<std::string>(level.keys.begin(), level.keys.end()));
}

// A key the reader knows gets a fault about its value, null here, never "unknown key".
TEST_P(PlanKeys, AreKnownToTheReader) {
    const Level& level = GetParam();
    for (const std::string& key : level.keys) {
        std::string plan = level.plan;
        plan.replace(plan.find('%'), 1, "\"" + key + "\": null");
        const nvr::plan::PlanOrErrors read = nvr::plan::ReadPlanJson(plan);
        if (const auto* errors = std::get_if<nvr::plan::PlanErrors>(&read)) {
            for (const nvr::plan::PlanError& error : *errors) {
                EXPECT_EQ(error.message.find("unknown key"), std::string::npos) << error.Text();
            }
        }
    }
    // And one it does not know is named so, which shows the check above can fail.
    std::string plan = level.plan;
    plan.replace(plan.find('%'), 1, R"("no-such-key": null)");
    const nvr::plan::PlanOrErrors read = nvr::plan::ReadPlanJson(plan);
    ASSERT_TRUE(std::holds_alternative<nvr::plan::PlanErrors>(read));
    EXPECT_EQ(std::get<nvr::plan::PlanErrors>(read).front().message, "unknown key");
}

INSTANTIATE_TEST_SUITE_P(Levels, PlanKeys, testing::ValuesIn(Levels()),
                         [](const testing::TestParamInfo<Level>& info) { return info.param.name; });

// The schema writes the plan's limits down again for editors; these are the plan's own.
TEST(PlanSchema, LimitsAreThePlans) {
    const Json schema = Schema();
    const Json& recorder = schema.at("/$defs/recorder/properties"_json_pointer);
    EXPECT_EQ(recorder.at("channels").at("minimum").get<int>(), nvr::plan::kMinChannels);
    EXPECT_EQ(recorder.at("channels").at("maximum").get<int>(), nvr::plan::kMaxChannels);
    EXPECT_EQ(recorder.at("cameras").at("maxItems").get<int>(), nvr::plan::MaxChannels());
    EXPECT_EQ(recorder.at("disks").at("maximum").get<int>(), nvr::plan::kMaxDisks);
    EXPECT_EQ(recorder.at("retention-days").at("exclusiveMinimum").get<double>(),
              nvr::plan::kRetentionDaysRange.minimum);
    EXPECT_EQ(recorder.at("retention-days").at("maximum").get<double>(),
              nvr::plan::kRetentionDaysRange.maximum);
    const auto range = [&](const Json& key, const nvr::plan::NumberRange& rule) {
        EXPECT_EQ(key.at("minimum").get<double>(), rule.minimum) << key.dump();
        EXPECT_EQ(key.at("maximum").get<double>(), rule.maximum) << key.dump();
    };
    range(recorder.at("groups"), nvr::plan::kGroupsRange);
    range(recorder.at("hot-spares"), nvr::plan::kHotSparesRange);
    range(recorder.at("reserve-percent"), nvr::plan::kReservePercentRange);
    range(recorder.at("reserve-gb"), nvr::plan::kReserveGBRange);
    range(recorder.at("retention-margin-percent"), nvr::plan::kMarginPercentRange);
    const Json& limits = schema.at("/$defs/limits/properties"_json_pointer);
    range(limits.at("cameras"), nvr::plan::kLimitCamerasRange);
    range(limits.at("bays"), nvr::plan::kBaysRange);
    EXPECT_EQ(limits.at("incoming-mbps").at("exclusiveMinimum").get<double>(),
              nvr::plan::kLimitMbpsRange.minimum);
    EXPECT_EQ(limits.at("incoming-mbps").at("maximum").get<double>(),
              nvr::plan::kLimitMbpsRange.maximum);
    const Json& hours = schema.at("/$defs/hoursPerDay"_json_pointer);
    EXPECT_EQ(hours.at("minimum").get<double>(), nvr::plan::kHoursPerDayRange.minimum);
    EXPECT_EQ(hours.at("maximum").get<double>(), nvr::plan::kHoursPerDayRange.maximum);
}

} // namespace
