// SPDX-License-Identifier: MIT
// Plan files: what a file says becomes the plan, a saved plan reads back the same, and the
// recorder's own camera settings reach each camera as the window's ALL row does.

#include "plan/PlanJson.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "tests/plan/RowCamera.h"

namespace {

using namespace nvr::plan;

Plan Read(const std::string& json) {
    PlanOrErrors result = ReadPlanJson(json);
    if (auto* errors = std::get_if<PlanErrors>(&result)) {
        for (const PlanError& error : *errors) {
            ADD_FAILURE() << error.Text();
        }
        return {};
    }
    return std::get<Plan>(result);
}

TEST(PlanJson, RecorderSettingsReachEveryCameraAndCamerasWin) {
    const Plan plan = Read(R"({"version": 1, "recorders": [
        {"name": "Shop", "channels": 4, "quality": "Low", "audio": false, "disk": 750,
         "cameras": [{"name": "Door", "quality": "High"}, {"enabled": false},
                     {"resolution": "704x480", "frame-rate": 12, "hours-per-day": 10.5}]},
        {"channels": 16, "disk": "8 TB", "disks": 6, "layout": "raid6", "retention-days": 30}]})");
    ASSERT_EQ(plan.recorders.size(), 2u);
    const Recorder& shop = plan.recorders[0];
    EXPECT_EQ(shop.name, "Shop");
    EXPECT_EQ(shop.storage.disk, "750");
    ASSERT_EQ(shop.cameras.size(), 3u);
    EXPECT_EQ(shop.cameras[0], (RowCamera("Door", true, "1920x1080", "High", 30, false, 24.0)));
    EXPECT_EQ(shop.cameras[1], (RowCamera("", false, "1920x1080", "Low", 30, false, 24.0)));
    EXPECT_EQ(shop.cameras[2], (RowCamera("", true, "704x480", "Low", 12, false, 10.5)));
    const Recorder& second = plan.recorders[1];
    // Without a list of cameras, every channel has one.
    EXPECT_EQ(second.cameras.size(), 16u);
    EXPECT_EQ(second.storage, (Storage{"8 TB", 6, ArrayLayout::Raid6, 1, 0, {}, {}}));
    EXPECT_EQ(second.retentionDays, 30.0);
}

TEST(PlanJson, SavedPlanReadsBackEqual) {
    Plan plan;
    Recorder recorder;
    recorder.name = "Tab\t\"quoted\" ünïcode";
    recorder.channels = 16;
    recorder.cameras = {RowCamera("a", false, "640x480", "Lowest", 1, false, 0.0),
                        RowCamera("b", true, "640x352", "Standard", 2, true, 23.75)};
    recorder.storage = Storage{"0750", 4, ArrayLayout::Raid10, 1, 0, {}, {}};
    recorder.retentionDays = 12.5;
    plan.recorders = {recorder, Recorder{}};
    EXPECT_EQ(Read(WritePlanJson(plan)), plan);
}

// A version-1 file opens with the disk makers' count and is saved as version 2; what it says
// reads back the same.
TEST(PlanJson, VersionOneOpensAndSavesAsVersionTwo) {
    const Plan plan = Read(R"({"version": 1, "recorders": [{"disk": "4 TB", "disks": 4,
                                "layout": "raid5"}]})");
    EXPECT_EQ(plan.version, 1);
    EXPECT_EQ(plan.capacityRule, CapacityRule::DiskMakers);
    const std::string saved = WritePlanJson(plan);
    EXPECT_NE(saved.find("\"version\": 2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"capacity-rule\": \"disk-makers\""), std::string::npos) << saved;
    const Plan again = Read(saved);
    EXPECT_EQ(again.version, 2);
    EXPECT_EQ(again, plan);
}

TEST(PlanJson, StorageKeysReadBackEqual) {
    const Plan plan = Read(R"({"version": 2, "capacity-rule": "window", "recorders": [{
        "disk": "16 TB", "disks": 8, "layout": "raid6", "groups": 2, "hot-spares": 1,
        "reserve-percent": 1.5, "reserve-gb": 20, "retention-days": 30,
        "retention-margin-percent": 10, "preset": "16-channel, 2 bays",
        "limits": {"cameras": 16, "incoming-mbps": 160, "bays": 17, "largest-disk": "16 TB"}}]})");
    EXPECT_EQ(plan.capacityRule, CapacityRule::Window);
    const Recorder& recorder = plan.recorders.at(0);
    EXPECT_EQ(recorder.storage, (Storage{"16 TB", 8, ArrayLayout::Raid6, 2, 1,
                                         std::optional<double>(1.5), std::optional<double>(20.0)}));
    EXPECT_EQ(recorder.retentionMarginPercent, 10.0);
    EXPECT_EQ(recorder.preset, "16-channel, 2 bays");
    EXPECT_EQ(recorder.limits, (Limits{16, 160.0, 17, std::optional<std::string>("16 TB")}));
    EXPECT_EQ(Read(WritePlanJson(plan)), plan);
    // Without a reserve of its own a recorder keeps the rule's, and is saved without one.
    Plan defaults;
    defaults.recorders.emplace_back();
    const std::string saved = WritePlanJson(defaults);
    EXPECT_EQ(saved.find("reserve-"), std::string::npos) << saved;
    EXPECT_EQ(Read(saved).recorders.at(0).storage.reservePercent, std::nullopt);
}

// A file holds a plan to edit unless no plan this program writes could be that file; faults of
// values the plan can hold are kept apart, each at its field.
struct Reading {
    const char* name;
    const char* json;
    bool editable;
    const char* field; // the field of the first fault, empty for the whole file; null: none
};

// Cases are named in test output by their names.
void PrintTo(const Reading& c, std::ostream* out) {
    *out << c.name;
}

class AFileRead : public testing::TestWithParam<Reading> {};

TEST_P(AFileRead, IsEditableOrNotAsItCouldHaveBeenWritten) {
    const Reading& reading = GetParam();
    const PlanFile file = ReadPlanFile(reading.json);
    EXPECT_EQ(file.CanBeEdited(), reading.editable);
    const PlanErrors all = file.AllFaults();
    if (reading.field == nullptr) {
        EXPECT_TRUE(all.empty());
    } else {
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front().field, reading.field);
    }
    if (reading.editable) {
        EXPECT_TRUE(file.unreadable.empty());
        EXPECT_EQ(file.faults, all);
    }
    // The estimator's reading is the same: a plan only without faults of either kind.
    const PlanOrErrors estimated = ReadPlanJson(reading.json);
    EXPECT_EQ(std::holds_alternative<Plan>(estimated), all.empty());
    if (const auto* errors = std::get_if<PlanErrors>(&estimated)) {
        EXPECT_EQ(*errors, all);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PlanJson, AFileRead,
    testing::Values(
        Reading{"AGoodPlan", R"({"version": 1, "recorders": [{"channels": 4}]})", true, nullptr},
        Reading{
            "MoreCamerasThanChannels",
            R"({"version": 1, "recorders": [{"channels": 4, "cameras": [{}, {}, {}, {}, {}]}]})",
            true, "cameras"},
        Reading{"ADiskSizeThatIsNoSize", R"({"version": 1, "recorders": [{"disk": "3 TBB"}]})",
                true, "disk"},
        Reading{"AnImpossibleArray",
                R"({"version": 1, "recorders": [{"disks": 2, "layout": "raid5"}]})", true,
                "layout"},
        Reading{
            "AFrameRateNotOffered",
            R"({"version": 1, "recorders": [{"cameras": [{"resolution": "1280x720", "frame-rate": 3}]}]})",
            true, "frame-rate"},
        Reading{"NotJson", "this is no plan", false, ""},
        Reading{"NotAnObject", "[1, 2]", false, ""},
        Reading{"AWrongType", R"({"version": 1, "recorders": [{"channels": "eight"}]})", false,
                "channels"},
        Reading{"AnUnknownKey", R"({"version": 1, "recorders": [{"colour": "red"}]})", false,
                "colour"},
        Reading{"AnotherVersion", R"({"version": 7, "recorders": [{}]})", false, "version"},
        Reading{"NoRecorders", R"({"version": 1, "recorders": []})", false, "recorders"}),
    [](const auto& row) { return std::string(row.param.name); });

// The shape of a file its author wrote, kept by a save wherever the plan still has it: each case
// reads a file, edits the plan, and writes it again in the shape read. The file written is the
// one worked out by hand, and reads back to the edited plan.
struct Reshape {
    const char* name;
    const char* before;
    std::function<void(Plan&)> edit;
    const char* after;
};

// Cases are named in test output by their names.
void PrintTo(const Reshape& c, std::ostream* out) {
    *out << c.name;
}

class ASavedShape : public testing::TestWithParam<Reshape> {};

TEST_P(ASavedShape, IsTheAuthorsWhereThePlanStillHasIt) {
    const Reshape& reshape = GetParam();
    const PlanFile file = ReadPlanFile(reshape.before);
    ASSERT_TRUE(file.CanBeEdited());
    ASSERT_TRUE(file.faults.empty());
    Plan plan = *file.plan;
    reshape.edit(plan);
    const std::string written = WritePlanJson(plan, file.shape);
    EXPECT_EQ(nlohmann::json::parse(written), nlohmann::json::parse(reshape.after)) << written;
    EXPECT_EQ(Read(written), plan);
}

const char* const kShop = R"({"$schema": "plan.schema.json", "version": 1, "recorders": [
    {"channels": 4, "quality": "Low", "cameras": [{"name": "A"}, {"name": "B"}]}]})";
const char* const kLobby = R"({"version": 1, "recorders": [{"channels": 4, "quality": "Low"}]})";
// Saved, a version-1 file becomes version 2 and names the capacity rule it was counted by.
const char* const kShopSaved = R"({"$schema": "plan.schema.json", "version": 2,
    "capacity-rule": "disk-makers", "recorders": [
    {"channels": 4, "quality": "Low", "cameras": [{"name": "A"}, {"name": "B"}]}]})";

INSTANTIATE_TEST_SUITE_P(
    PlanJson, ASavedShape,
    testing::Values(
        Reshape{"UnchangedIsAsWritten", kShop, [](Plan&) {}, kShopSaved},
        Reshape{
            "ANameChangedChangesTheName", kShop,
            [](Plan& plan) { plan.recorders[0].cameras[0].name = "C"; },
            R"({"$schema": "plan.schema.json", "version": 2, "capacity-rule": "disk-makers", "recorders": [
                    {"channels": 4, "quality": "Low", "cameras": [{"name": "C"}, {"name": "B"}]}]})"},
        Reshape{
            "OneCameraLeavesASharedSetting", kShop,
            [](Plan& plan) { plan.recorders[0].cameras[1].quality = "High"; },
            R"({"$schema": "plan.schema.json", "version": 2, "capacity-rule": "disk-makers", "recorders": [
                    {"channels": 4, "quality": "Low",
                     "cameras": [{"name": "A"}, {"name": "B", "quality": "High"}]}]})"},
        Reshape{
            "EveryCameraChangesASharedSetting", kShop,
            [](Plan& plan) {
                for (Camera& camera : plan.recorders[0].cameras) {
                    camera.quality = "High";
                }
            },
            R"({"$schema": "plan.schema.json", "version": 2, "capacity-rule": "disk-makers", "recorders": [
                    {"channels": 4, "quality": "High", "cameras": [{"name": "A"}, {"name": "B"}]}]})"},
        Reshape{
            "ADefaultChangedIsWritten", kShop,
            [](Plan& plan) { plan.recorders[0].storage.disks = 2; },
            R"({"$schema": "plan.schema.json", "version": 2, "capacity-rule": "disk-makers", "recorders": [
                    {"channels": 4, "quality": "Low", "disks": 2,
                     "cameras": [{"name": "A"}, {"name": "B"}]}]})"},
        // A model name given for the recorder stays the recorder's, a camera's own its own.
        Reshape{"ModelNamesWhereTheAuthorGaveThem",
                R"({"version": 2, "recorders": [{"channels": 4, "model-name": "4 MP dome",
                    "cameras": [{"name": "A"}, {"name": "B", "model-name": "PTZ"}]}]})",
                [](Plan&) {},
                R"({"version": 2, "capacity-rule": "disk-makers", "recorders": [
                    {"channels": 4, "model-name": "4 MP dome",
                     "cameras": [{"name": "A"}, {"name": "B", "model-name": "PTZ"}]}]})"},
        // Motion merges field by field; saved, each camera that gives some of it writes it whole.
        Reshape{"MotionOfTheRecorderAndOneCamerasField",
                R"({"version": 2, "recorders": [{"channels": 4, "motion": {"activity-percent": 50},
                    "cameras": [{"name": "A"}, {"name": "B", "motion": {"events-per-hour": 12}}]}]})",
                [](Plan&) {},
                R"({"version": 2, "capacity-rule": "disk-makers", "recorders": [{"channels": 4,
                    "motion": {"activity-percent": 50, "pre-record-seconds": 5,
                               "post-record-seconds": 10, "events-per-hour": 6},
                    "cameras": [{"name": "A"}, {"name": "B", "motion": {"activity-percent": 50,
                        "pre-record-seconds": 5, "post-record-seconds": 10,
                        "events-per-hour": 12}}]}]})"},
        Reshape{
            "NoListStaysNoList", kLobby,
            [](Plan& plan) {
                for (Camera& camera : plan.recorders[0].cameras) {
                    camera.audio = false;
                }
            },
            R"({"version": 2, "capacity-rule": "disk-makers", "recorders": [{"channels": 4, "quality": "Low", "audio": false}]})"},
        Reshape{
            "NoListGetsOneWhereACameraDiffers", kLobby,
            [](Plan& plan) { plan.recorders[0].cameras[2].name = "Till"; },
            R"({"version": 2, "capacity-rule": "disk-makers", "recorders": [{"channels": 4, "quality": "Low",
                    "cameras": [{}, {}, {"name": "Till"}, {}]}]})"},
        Reshape{
            "ANewRecorderIsWrittenInFull", kLobby,
            [](Plan& plan) {
                Recorder added;
                added.channels = 4;
                added.cameras.assign(1, Camera{});
                plan.recorders.push_back(added);
            },
            R"({"version": 2, "capacity-rule": "disk-makers", "recorders": [{"channels": 4, "quality": "Low"},
                    {"name": "", "channels": 4, "disk": "2 TB", "disks": 1, "layout": "single",
                     "groups": 1, "hot-spares": 0, "retention-margin-percent": 0, "limits": {},
                     "cameras": [{"name": "", "enabled": true, "source": "table",
                                  "resolution": "1920x1080", "quality": "Highest",
                                  "frame-rate": 30, "codec": "h264", "scene": "medium",
                                  "audio": true, "hours-per-day": 24,
                                  "recording": "continuous"}]}]})"}),
    [](const auto& row) { return std::string(row.param.name); });

// Saved in its own shape, a file is written byte for byte as saving has always written it: a
// recorder that lists its cameras writes the settings it gives for all of them after its own keys,
// by name, whatever order its author gave them in.
TEST(PlanJson, ARecordersSettingsForAllItsCamerasAreSavedByName) {
    const PlanFile file = ReadPlanFile(R"({"version": 2, "recorders": [{"channels": 2,
        "scene": "high", "quality": "Low", "audio": false,
        "cameras": [{"name": "A"}, {"name": "B", "audio": true}]}]})");
    ASSERT_TRUE(file.CanBeEdited());
    EXPECT_EQ(WritePlanJson(*file.plan, file.shape), R"({
  "version": 2,
  "capacity-rule": "disk-makers",
  "recorders": [
    {
      "channels": 2,
      "audio": false,
      "quality": "Low",
      "scene": "high",
      "cameras": [
        {
          "name": "A"
        },
        {
          "name": "B",
          "audio": true
        }
      ]
    }
  ]
}
)");
}

// Read whole, as the planner reads a file, each fault is said where the file gives its setting:
// at the camera that gives it itself, else once at the recorder. A camera's own motion fields are
// kept by name beside the keys the reader numbers, and must place its faults as well.
struct FaultPlacing {
    const char* name;
    const char* json;
    std::vector<std::string> faults;
};

// Cases are named in test output by their names.
void PrintTo(const FaultPlacing& c, std::ostream* out) {
    *out << c.name;
}

class AFaultReadWhole : public testing::TestWithParam<FaultPlacing> {};

TEST_P(AFaultReadWhole, IsSaidWhereTheFileGivesTheSetting) {
    const FaultPlacing& placing = GetParam();
    const PlanOrErrors read = ReadPlanJson(placing.json);
    const auto* errors = std::get_if<PlanErrors>(&read);
    ASSERT_NE(errors, nullptr);
    std::vector<std::string> texts;
    for (const PlanError& error : *errors) {
        texts.push_back(error.Text());
    }
    EXPECT_EQ(texts, placing.faults);
}

INSTANTIATE_TEST_SUITE_P(
    PlanJson, AFaultReadWhole,
    testing::Values(
        FaultPlacing{"ACamerasOwnMotionField",
                     R"({"version": 2, "recorders": [{"recording": "motion",
                         "motion": {"activity-percent": 40},
                         "cameras": [{}, {"motion": {"events-per-hour": 3601}}, {}]}]})",
                     {"recorder 1, camera 2: motion.events-per-hour: must be 0 to 3600, not 3601"}},
        // Motion merges field by field: the camera giving events of its own takes the share.
        FaultPlacing{"TheRecordersMotionFieldBesideACamerasOwn",
                     R"({"version": 2, "recorders": [{"recording": "motion",
                         "motion": {"activity-percent": 101},
                         "cameras": [{}, {"motion": {"events-per-hour": 12}}, {}]}]})",
                     {"recorder 1: motion.activity-percent: must be 0 to 100, not 101"}},
        FaultPlacing{"ACamerasOwnFrameRate",
                     R"({"version": 2, "recorders": [{"cameras": [{},
                         {"source": "given", "bit-rate": 4000, "frame-rate": 61}]}]})",
                     {"recorder 1, camera 2: frame-rate: must be 1 to 60 frames per second, not "
                      "61"}},
        FaultPlacing{"TheRecordersFrameRate",
                     R"({"version": 2, "recorders": [{"source": "given", "bit-rate": 4000,
                         "frame-rate": 61, "cameras": [{}, {}]}]})",
                     {"recorder 1: frame-rate: must be 1 to 60 frames per second, not 61"}},
        // Each recorder's keys are its own: the first one's camera giving motion of its own does
        // not make the second one's camera give it.
        FaultPlacing{"EachRecordersOwnKeys",
                     R"({"version": 2, "recorders": [
                         {"cameras": [{}, {"motion": {"activity-percent": 40}}]},
                         {"recording": "motion", "motion": {"activity-percent": 101},
                          "cameras": [{}, {}]},
                         {"recording": "motion", "motion": {"activity-percent": 40},
                          "cameras": [{}, {"motion": {"events-per-hour": 3601}}]}]})",
                     {"recorder 2: motion.activity-percent: must be 0 to 100, not 101",
                      "recorder 3, camera 2: motion.events-per-hour: must be 0 to 3600, not "
                      "3601"}}),
    [](const auto& row) { return std::string(row.param.name); });

// A file of several recorders given once each, and one listing its cameras, keeps every key
// where its author put it and stays about its size, not one camera's settings per channel.
TEST(PlanJson, AnExampleFileSavedUnchangedKeepsItsShape) {
    std::ifstream in(std::string(NVR_SOURCE_DIR) + "/docs/examples/sites.json");
    const std::string original((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    ASSERT_FALSE(original.empty());
    const PlanFile file = ReadPlanFile(original);
    ASSERT_TRUE(file.CanBeEdited());
    const std::string written = WritePlanJson(*file.plan, file.shape);
    const nlohmann::json before = nlohmann::json::parse(original);
    const nlohmann::json after = nlohmann::json::parse(written);
    EXPECT_EQ(after["$schema"], before["$schema"]);
    ASSERT_EQ(after["recorders"].size(), before["recorders"].size());
    const auto keys = [](const nlohmann::json& object) {
        std::set<std::string> names;
        for (const auto& [key, value] : object.items()) {
            names.insert(key);
        }
        return names;
    };
    for (std::size_t i = 0; i < before["recorders"].size(); ++i) {
        EXPECT_EQ(keys(after["recorders"][i]), keys(before["recorders"][i])) << "recorder " << i;
    }
    EXPECT_LT(written.size(), original.size() * 2);
    EXPECT_EQ(Read(written), *file.plan);
}

} // namespace
