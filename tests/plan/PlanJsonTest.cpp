// SPDX-License-Identifier: MIT
// Plan files: what a file says becomes the plan, a saved plan reads back the same, and the
// recorder's own camera settings reach each camera as the window's ALL row does.

#include "plan/PlanJson.h"

#include <variant>

#include <gtest/gtest.h>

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
    EXPECT_EQ(shop.cameras[0], (Camera{"Door", true, "1920x1080", "High", 30, false, 24.0}));
    EXPECT_EQ(shop.cameras[1], (Camera{"", false, "1920x1080", "Low", 30, false, 24.0}));
    EXPECT_EQ(shop.cameras[2], (Camera{"", true, "704x480", "Low", 12, false, 10.5}));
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
    recorder.cameras = {Camera{"a", false, "640x480", "Lowest", 1, false, 0.0},
                        Camera{"b", true, "640x352", "Standard", 2, true, 23.75}};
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

} // namespace
