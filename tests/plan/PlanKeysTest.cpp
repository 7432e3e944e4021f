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

// Each call opens and parses the schema file again from the source tree (the path is built from
// the NVR_SOURCE_DIR macro), so every test reads the file as it stands on disk.
Json Schema() {
    std::ifstream file(NVR_SOURCE_DIR "/docs/plan.schema.json");
    return Json::parse(file);
}

// An object of a plan file: where the schema describes it, the keys it takes, and a plan that
// puts a key `%` into it.
struct Level {
    // The row's label: it is the suffix of each generated test name and is what PrintTo prints.
    std::string name;
    // Points at the schema object whose member names are this object's keys, for example
    // "/$defs/camera/properties".
    Json::json_pointer schema;
    // The plan's own key list for this object, copied into strings by Texts so every row has one
    // element type.
    std::vector<std::string> keys;
    // The `%` is replaced once with a single `"key": value` pair, so each template must hold
    // exactly one `%`, at the spot where that object's keys go.
    std::string plan;
};

// Builds strings from whatever element type the key list holds, so the differently typed arrays in
// keys:: can all be stored as `std::vector<std::string>`.
template <typename List> std::vector<std::string> Texts(const List& list) {
    return std::vector<std::string>(std::begin(list), std::end(list));
}

// The table is a function-local static, so it is built on first use and lives for the whole run.
// ValuesIn then copies each row into its own test.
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
        {"Network", Json::json_pointer("/$defs/network/properties"), Texts(keys::kNetworkKeys),
         R"({"version": 2, "recorders": [{}], "network": {%}})"},
        {"Uplink", Json::json_pointer("/$defs/uplink/properties"), Texts(keys::kUplinkKeys),
         R"({"version": 2, "recorders": [{}], "network": {"uplinks": [{%}]}})"},
        {"Switch", Json::json_pointer("/$defs/switch/properties"), Texts(keys::kSwitchKeys),
         R"({"version": 2, "recorders": [{}], "network": {"switches": [{%}]}})"},
        {"CameraGroup", Json::json_pointer("/$defs/cameraGroup/properties"),
         Texts(keys::kCameraGroupKeys),
         R"({"version": 2, "recorders": [{}], "network": {"switches": [{"cameras": [{%}]}]}})"},
        {"Viewing", Json::json_pointer("/$defs/viewing/properties"), Texts(keys::kViewingKeys),
         R"({"version": 2, "recorders": [{}], "network": {"viewing": [{%}]}})"},
        {"Prices", Json::json_pointer("/$defs/prices/properties"), Texts(keys::kPriceKeys),
         R"({"version": 2, "recorders": [{}], "prices": {%}})"},
        {"Project", Json::json_pointer("/$defs/project/properties"), Texts(keys::kProjectKeys),
         R"({"version": 2, "recorders": [{}], "project": {%}})"},
    };
    return levels;
}

// Named by its row, not dumped byte by byte.
void PrintTo(const Level& level, std::ostream* out) {
    *out << level.name;
}

// Has no state of its own; each row of Levels runs both tests below.
class PlanKeys : public testing::TestWithParam<Level> {};

// The two sides are compared as sets, so order and repeats in the key list are ignored. A key that
// appears on only one side fails the row.
TEST_P(PlanKeys, AreTheSchemasProperties) {
    const Level& level = GetParam();
    const Json schema = Schema();
    std::set<std::string> named;
    // `at` with a JSON pointer throws if the path is absent, which fails the row instead of
    // comparing against an empty set.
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
        // For the Recorder row and the key "channels", the plan becomes `{"version": 1,
        // "recorders": [{"channels": null}]}`.
        plan.replace(plan.find('%'), 1, "\"" + key + "\": null");
        const nvr::plan::PlanOrErrors read = nvr::plan::ReadPlanJson(plan);
        // A plan that is read without error also passes. Only the errors are searched, and the
        // phrase "unknown key" must appear in none of them.
        if (const auto* errors = std::get_if<nvr::plan::PlanErrors>(&read)) {
            for (const nvr::plan::PlanError& error : *errors) {
                EXPECT_EQ(error.message.find("unknown key"), std::string::npos) << error.Text();
            }
        }
    }
    // And one it does not know is named so, which shows the check above can fail.
    std::string plan = level.plan;
    // A key that no list holds, placed at the same spot as the known keys.
    plan.replace(plan.find('%'), 1, R"("no-such-key": null)");
    const nvr::plan::PlanOrErrors read = nvr::plan::ReadPlanJson(plan);
    // Asserted first, because `std::get` below would throw if the read had succeeded.
    ASSERT_TRUE(std::holds_alternative<nvr::plan::PlanErrors>(read));
    // Only the first error is checked, and its text must be exactly "unknown key". So the reader
    // must list this fault before any other, with nothing added to the message.
    EXPECT_EQ(std::get<nvr::plan::PlanErrors>(read).front().message, "unknown key");
}

// Test names come from the row names (for example `Levels/PlanKeys.AreKnownToTheReader/Camera`),
// so each name must be unique and a valid test-name identifier.
INSTANTIATE_TEST_SUITE_P(Levels, PlanKeys, testing::ValuesIn(Levels()),
                         [](const testing::TestParamInfo<Level>& row) { return row.param.name; });

// The schema writes the plan's limits down again for editors; these are the plan's own.
TEST(PlanSchema, LimitsAreThePlans) {
    const Json schema = Schema();
    const Json& recorder = schema.at("/$defs/recorder/properties"_json_pointer);
    EXPECT_EQ(recorder.at("channels").at("minimum").get<int>(), nvr::plan::kMinChannels);
    EXPECT_EQ(recorder.at("channels").at("maximum").get<int>(), nvr::plan::kMaxChannels);
    // The cameras list's maxItems is compared with the function MaxChannels(), while channels'
    // maximum is compared with the constant kMaxChannels.
    EXPECT_EQ(recorder.at("cameras").at("maxItems").get<int>(), nvr::plan::MaxChannels());
    EXPECT_EQ(recorder.at("disks").at("maximum").get<int>(), nvr::plan::kMaxDisks);
    // Here the schema's lower bound is exclusiveMinimum, so an editor rejects a value equal to the
    // range's minimum. This line compares only the number.
    EXPECT_EQ(recorder.at("retention-days").at("exclusiveMinimum").get<double>(),
              nvr::plan::kRetentionDaysRange.minimum);
    EXPECT_EQ(recorder.at("retention-days").at("maximum").get<double>(),
              nvr::plan::kRetentionDaysRange.maximum);
    // Checks a key whose bounds are both inclusive. Values are compared exactly as doubles, and
    // the key's schema entry is dumped on failure.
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
    // hoursPerDay is a shared definition under $defs rather than a property, so it is reached by
    // its own pointer.
    const Json& hours = schema.at("/$defs/hoursPerDay"_json_pointer);
    EXPECT_EQ(hours.at("minimum").get<double>(), nvr::plan::kHoursPerDayRange.minimum);
    EXPECT_EQ(hours.at("maximum").get<double>(), nvr::plan::kHoursPerDayRange.maximum);
}

} // namespace

// The network's limits, which the schema writes down again, are the plan's own.
TEST(PlanSchema, NetworkLimitsAreThePlans) {
    const Json schema = Schema();
    // The lower-bound keyword is passed in for each entry, because some entries use minimum and
    // others exclusiveMinimum. The pointer is printed to name the failing entry.
    const auto range = [&](const char* pointer, const nvr::plan::NumberRange& rule,
                           const char* lower) {
        const Json& key = schema.at(Json::json_pointer(pointer));
        EXPECT_EQ(key.at(lower).get<double>(), rule.minimum) << pointer;
        EXPECT_EQ(key.at("maximum").get<double>(), rule.maximum) << pointer;
    };
    range("/$defs/network/properties/overhead-percent", nvr::plan::kOverheadPercentRange,
          "minimum");
    range("/$defs/network/properties/utilisation-percent", nvr::plan::kUtilisationPercentRange,
          "exclusiveMinimum");
    // Only the first alternative of capacity's oneOf carries the numeric bounds, so it is reached
    // by index 0.
    range("/$defs/capacity/oneOf/0", nvr::plan::kCapacityMbpsRange, "exclusiveMinimum");
    range("/$defs/switch/properties/poe-budget", nvr::plan::kPoeBudgetRange, "minimum");
    range("/$defs/switch/properties/price", nvr::plan::kPriceRange, "minimum");
    range("/$defs/cameraGroup/properties/poe-class", nvr::plan::kPoeClassRange, "minimum");
    range("/$defs/cameraGroup/properties/poe-watts", nvr::plan::kPoeWattsRange, "exclusiveMinimum");
    range("/$defs/viewing/properties/viewers", nvr::plan::kViewersRange, "minimum");
    range("/$defs/viewing/properties/cameras-watched", nvr::plan::kCamerasWatchedRange, "minimum");
    range("/$defs/viewing/properties/playback-mbps", nvr::plan::kViewingMbpsRange, "minimum");
    // The most watts a camera may draw is the most any standard gives a device.
    EXPECT_EQ(nvr::plan::kPoeWattsRange.maximum, nvr::plan::kPoeLevels.back().deviceWatts);
    const Json& standards = schema.at("/$defs/switch/properties/poe-standard/enum"_json_pointer);
    // Asserted so the index loop cannot run past the shorter list. The enum must name the levels
    // in the same order as kPoeLevels.
    ASSERT_EQ(standards.size(), nvr::plan::kPoeLevels.size());
    for (std::size_t level = 0; level < standards.size(); ++level) {
        EXPECT_EQ(standards[level].get<std::string>(), nvr::plan::kPoeLevels[level].name);
    }
}
