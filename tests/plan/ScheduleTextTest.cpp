// SPDX-License-Identifier: MIT
// A schedule written on one line, as the planner's field shows it, reads back as the same
// schedule; and a preset saved under a name a list already holds takes that one's place.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plan/CameraPresets.h"
#include "plan/CommonSettings.h"
#include "plan/RecordingTime.h"

namespace {

using namespace nvr::plan;

constexpr unsigned kMonToFri = 0b0011111U;
constexpr unsigned kWeekend = 0b1100000U;

struct ScheduleCase {
    const char* name;
    std::vector<ScheduleBlock> schedule;
    std::string text; // written by hand from the one-line form's rules
};

class ScheduleOnOneLine : public testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleOnOneLine, IsWrittenAsTheFormSaysAndReadsBackTheSame) {
    EXPECT_EQ(ScheduleText(GetParam().schedule), GetParam().text);
    std::string error;
    EXPECT_EQ(ScheduleFromText(GetParam().text, error), GetParam().schedule);
    EXPECT_EQ(error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, ScheduleOnOneLine,
    testing::Values(
        ScheduleCase{"WorkdaysThenWeekendOnMotion",
                     {{kMonToFri, 8 * 60, 18 * 60, Recording::Continuous},
                      {kWeekend, 0, 24 * 60, Recording::Motion}},
                     "mon-fri 08:00-18:00; sat,sun 00:00-24:00 motion"},
        // Runs of three days or more are ranges; shorter ones are listed.
        ScheduleCase{"RunsAndSingleDays",
                     {{0b1111011U, 30, 23 * 60 + 59, Recording::Motion}},
                     "mon,tue,thu-sun 00:30-23:59 motion"},
        ScheduleCase{"OneDay", {{0b0000100U, 0, 60, Recording::Continuous}}, "wed 00:00-01:00"},
        ScheduleCase{
            "WholeWeek", {{0b1111111U, 0, 24 * 60, Recording::Continuous}}, "mon-sun 00:00-24:00"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PutPreset, ReplacesOneOfTheSameNameAndAddsANewOneAtTheEnd) {
    Camera first;
    first.frameRate = 10;
    Camera second;
    second.frameRate = 20;
    Presets presets = {PresetOf(first, "A"), PresetOf(second, "B")};
    Camera again;
    again.frameRate = 5;
    PutPreset(presets, PresetOf(again, "A"));
    PutPreset(presets, PresetOf(again, "C"));
    ASSERT_EQ(presets.size(), 3U);
    EXPECT_EQ(presets[0].name, "A");
    EXPECT_EQ(presets[0].camera.frameRate, 5);
    EXPECT_EQ(presets[1].camera.frameRate, 20);
    EXPECT_EQ(presets[2].name, "C");
}

TEST(PresetOf, LeavesOutTheCamerasNameEnableBoxAndPresetNote) {
    Camera camera;
    camera.name = "Door";
    camera.enabled = false;
    camera.preset = "old";
    camera.frameRate = 12;
    const CameraPreset preset = PresetOf(camera, "Doors");
    EXPECT_EQ(preset.camera.name, "");
    EXPECT_TRUE(preset.camera.enabled);
    EXPECT_EQ(preset.camera.preset, "");
    EXPECT_EQ(preset.camera.frameRate, 12);
}

// A preset given for the whole recorder reaches each camera through the recorder's settings
// (ApplyCommonSettings, with the settings a preset gives marked): the camera must come out as
// applying the preset to it directly makes it. The preset changes every setting from its default,
// so that a setting ApplyPreset copies but kPresetSettings leaves unmarked is told apart.
TEST(ApplyPreset, ThroughTheRecordersSettingsGivesTheSameCamera) {
    Camera settings;
    settings.resolution = "1280x720";
    settings.quality = "Low";
    settings.frameRate = 15;
    settings.audio = false;
    settings.hoursPerDay = 12.0;
    settings.source = RateSource::Given;
    settings.codec = Codec::H265;
    settings.scene = Scene::High;
    settings.bitRate = 2000.0;
    settings.peakBitRate = 3000.0;
    settings.recording = Recording::Motion;
    settings.motion = Motion{50.0, 2.0, 4.0, 12.0};
    settings.schedule = {{0b0011111U, 8 * 60, 18 * 60, Recording::Continuous}};
    settings.secondStream = Stream{};
    settings.modelName = "4 MP dome";
    const CameraPreset preset = PresetOf(settings, "Dome");

    Camera direct;
    direct.name = "Door";
    ApplyPreset(direct, preset);

    Camera recorders;
    ApplyPreset(recorders, preset);
    std::vector<Camera> cameras(1);
    cameras[0].name = "Door";
    ApplyCommonSettings(cameras, recorders, kPresetSettings, {0U});
    EXPECT_EQ(cameras[0], direct);
}

} // namespace
