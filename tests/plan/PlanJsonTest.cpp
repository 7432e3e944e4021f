// SPDX-License-Identifier: MIT
// Plan files: what a file says becomes the plan, a saved plan reads back the same, and the
// recorder's own camera settings reach each camera as the window's ALL row does.

#include "plan/PlanJson.h"

#include <variant>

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
    EXPECT_EQ(second.storage, (Storage{"8 TB", 6, ArrayLayout::Raid6}));
    EXPECT_EQ(second.retentionDays, 30.0);
}

TEST(PlanJson, SavedPlanReadsBackEqual) {
    Plan plan;
    Recorder recorder;
    recorder.name = "Tab\t\"quoted\" ünïcode";
    recorder.channels = 16;
    recorder.cameras = {RowCamera("a", false, "640x480", "Lowest", 1, false, 0.0),
                        RowCamera("b", true, "640x352", "Standard", 2, true, 23.75)};
    recorder.storage = Storage{"0750", 4, ArrayLayout::Raid10};
    recorder.retentionDays = 12.5;
    plan.recorders = {recorder, Recorder{}};
    EXPECT_EQ(Read(WritePlanJson(plan)), plan);
}

} // namespace
