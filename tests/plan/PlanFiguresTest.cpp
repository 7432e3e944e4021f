// SPDX-License-Identifier: MIT
// Recorders computed by the plan library, checked against figures worked out by hand from the
// bit-rate tables: a camera records 450 KB an hour per kbit/s of its rate, audio adds 28 800 KB
// an hour (64 kbit/s), 1 MB = 1024 KB, 1 GB = 1024 x 1024 KB, a TB label counts 1000 GB, and the
// time until full is the whole MB of the usable capacity over the MB of an average hour.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plan/Report.h"
#include "plan/Validate.h"
#include "tests/plan/RowCamera.h"

namespace {

using namespace nvr::plan;

Recorder Cameras(int channels, int count, const Camera& camera = Camera{}) {
    Recorder recorder;
    recorder.channels = channels;
    recorder.cameras.assign(static_cast<std::size_t>(count), camera);
    return recorder;
}

Recorder WithStorage(Recorder recorder, std::string disk, int disks, ArrayLayout layout) {
    recorder.storage = Storage{std::move(disk), disks, layout, 1, 0, {}, {}};
    return recorder;
}

struct Expected {
    std::string cameraPerHour; // of camera 1
    std::string cameraPerDay;
    double cameraMbit;
    std::string totalPerHour;
    std::string totalPerDay;
    double totalMbit;
    std::string diskText;
    std::string usableGB;
    std::string hours;
    std::string days;
};

struct FiguresCase {
    std::string name;
    Recorder recorder;
    Expected expected;
};

// 1920x1080 Highest 30 fps with audio: 9600 kbit/s up to 8 channels, 6200 above.
// 9600: 4 348 800 KB/h = 4246.875 MB/h, 104 371 200 KB/day = 99.536 GB.
// 6200: 2 818 800 KB/h = 2752.734 MB/h, 67 651 200 KB/day = 64.518 GB; 16 of them 44043.75 MB/h.
// An 8 TB disk holds 8 192 000 MB: 8 192 000 / 44043.75 = 186.00 hours, 7.75 days.
const std::vector<FiguresCase>& Cases() {
    static const std::vector<FiguresCase> cases = {
        {"WindowStartUp",
         Cameras(8, 8),
         {"4246.88", "99.54", 9.664, "33975.00", "796.29", 77.312, "2 TB", "2000.00", "60.28 Hour",
          " 2.51 Day"}},
        {"SixteenChannelsTakeTheLargerCountTable",
         WithStorage(Cameras(16, 16), "8 TB", 1, ArrayLayout::Single),
         {"2752.73", "64.52", 6.264, "44043.75", "1032.28", 100.224, "8 TB", "8000.00",
          "186.00 Hour", " 7.75 Day"}},
        {"Jbod",
         WithStorage(Cameras(16, 16), "8 TB", 3, ArrayLayout::Single),
         {"2752.73", "64.52", 6.264, "44043.75", "1032.28", 100.224, "8 TB", "24000.00",
          "557.99 Hour", "23.25 Day"}},
        {"Raid0StripesEveryDisk",
         WithStorage(Cameras(16, 16), "8 TB", 2, ArrayLayout::Raid0),
         {"2752.73", "64.52", 6.264, "44043.75", "1032.28", 100.224, "8 TB", "16000.00",
          "371.99 Hour", "15.50 Day"}},
        {"Raid1MirrorsAllDisks",
         WithStorage(Cameras(16, 16), "8 TB", 3, ArrayLayout::Raid1),
         {"2752.73", "64.52", 6.264, "44043.75", "1032.28", 100.224, "8 TB", "8000.00",
          "186.00 Hour", " 7.75 Day"}},
        {"Raid5LosesOneDisk",
         WithStorage(Cameras(16, 16), "8 TB", 5, ArrayLayout::Raid5),
         {"2752.73", "64.52", 6.264, "44043.75", "1032.28", 100.224, "8 TB", "32000.00",
          "743.99 Hour", "31.00 Day"}},
        {"Raid6LosesTwoDisks",
         WithStorage(Cameras(16, 16), "8 TB", 6, ArrayLayout::Raid6),
         {"2752.73", "64.52", 6.264, "44043.75", "1032.28", 100.224, "8 TB", "32000.00",
          "743.99 Hour", "31.00 Day"}},
        {"Raid10LosesHalf",
         WithStorage(Cameras(16, 16), "8 TB", 6, ArrayLayout::Raid10),
         {"2752.73", "64.52", 6.264, "44043.75", "1032.28", 100.224, "8 TB", "24000.00",
          "557.99 Hour", "23.25 Day"}},
        // 1024 kbit/s: 460 800 KB/h = 450 MB/h; with audio 489 600 KB/h = 478.125 MB/h, an
        // exact half that rounds up. Four of them: 1912.5 MB/h, 44.82 GB a day; 160 GB holds
        // 163 840 MB, 85.67 hours.
        {"ExactHalfRoundsUp",
         WithStorage(Cameras(4, 4, RowCamera("", true, "640x352", "Lowest", 15, true, 24.0)),
                     "160 GB", 1, ArrayLayout::Single),
         {"478.13", "11.21", 1.088, "1912.50", "44.82", 4.352, "160 GB", "160.00", "85.67 Hour",
          " 3.57 Day"}},
        // A typed size of 500 GB shows as the window shows it: "500 GB"; 512 000 MB / 33975.
        {"TypedSize",
         WithStorage(Cameras(8, 8), "500", 1, ArrayLayout::Single),
         {"4246.88", "99.54", 9.664, "33975.00", "796.29", 77.312, "500 GB", "500.00", "15.07 Hour",
          " 0.63 Day"}},
        // 1280x720 at 1 fps, Standard, no audio: 1200 kbit/s, 540 000 KB/h = 527.34 MB/h.
        {"ShortListRate",
         Cameras(8, 1, RowCamera("", true, "1280x720", "Standard", 1, false, 24.0)),
         {"527.34", "12.36", 1.2, "527.34", "12.36", 1.2, "2 TB", "2000.00", "3883.61 Hour",
          "161.82 Day"}},
    };
    return cases;
}

class PlanFigures : public testing::TestWithParam<std::size_t> {};

TEST_P(PlanFigures, MatchFiguresWorkedOutByHand) {
    const FiguresCase& c = Cases()[GetParam()];
    Plan plan;
    plan.capacityRule = CapacityRule::Window;
    plan.recorders.push_back(c.recorder);
    ASSERT_TRUE(Validate(plan).empty());

    const RecorderResult result = Compute(plan).recorders.at(0);
    const CameraResult& camera = result.cameras.at(0);
    EXPECT_EQ(camera.mbPerHourText, c.expected.cameraPerHour);
    EXPECT_EQ(camera.gbPerDayText, c.expected.cameraPerDay);
    EXPECT_DOUBLE_EQ(camera.mbitPerSecond, c.expected.cameraMbit);
    EXPECT_EQ(result.totals.mbPerHourText, c.expected.totalPerHour);
    EXPECT_EQ(result.totals.gbPerDayText, c.expected.totalPerDay);
    EXPECT_NEAR(result.totals.mbitPerSecond, c.expected.totalMbit, 1e-9);
    EXPECT_EQ(result.diskText, c.expected.diskText);
    EXPECT_EQ(result.usableGBText, c.expected.usableGB);
    EXPECT_EQ(result.hoursText, c.expected.hours);
    EXPECT_EQ(result.daysText, c.expected.days);
}

INSTANTIATE_TEST_SUITE_P(Recorders, PlanFigures, testing::Range<std::size_t>(0, Cases().size()),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                             return Cases()[row.param].name;
                         });

// 7 cameras all day and one for 12 hours at 4 348 800 KB/h: the day holds 7.5 x 24 camera-hours,
// 52 183 600 x 15 = 782 784 000 KB = 746.52 GB; the hourly total stays the eight cameras' 33975
// MB; the disk lasts 2 048 000 MB over 782 784 000 / 24 / 1024 MB an hour = 64.30 hours.
TEST(PlanHoursPerDay, ScaleTheDayAndTheTimeUntilFull) {
    Plan plan;
    plan.capacityRule = CapacityRule::Window;
    plan.recorders.push_back(Cameras(8, 8));
    plan.recorders[0].cameras[7].hoursPerDay = 12.0;
    const RecorderResult result = Compute(plan).recorders.at(0);
    EXPECT_EQ(result.cameras[7].mbPerHourText, "4246.88");
    EXPECT_EQ(result.cameras[7].gbPerDayText, "49.77");
    EXPECT_EQ(result.totals.mbPerHourText, "33975.00");
    EXPECT_EQ(result.totals.gbPerDayText, "746.52");
    EXPECT_EQ(result.hoursText, "64.30 Hour");
    EXPECT_EQ(result.daysText, " 2.68 Day");
}

// A camera switched off counts nothing and shows nothing, as a row with its box cleared.
TEST(PlanSwitchedOff, AddsNothing) {
    Plan plan;
    plan.capacityRule = CapacityRule::Window;
    plan.recorders.push_back(Cameras(8, 8));
    plan.recorders[0].cameras[3].enabled = false;
    const RecorderResult result = Compute(plan).recorders.at(0);
    EXPECT_EQ(result.cameras[3].mbPerHourText, "");
    EXPECT_EQ(result.cameras[3].gbPerDayText, "");
    EXPECT_EQ(result.totals.mbPerHourText, "29728.13");
    EXPECT_EQ(result.totals.gbPerDayText, "696.75");
    EXPECT_EQ(result.hoursText, "68.89 Hour");
    EXPECT_NEAR(result.totals.mbitPerSecond, 7 * 9.664, 1e-9);
}

TEST(PlanTotals, AddUpOverRecorders) {
    Plan plan;
    plan.capacityRule = CapacityRule::Window;
    plan.recorders.push_back(Cameras(8, 8));
    plan.recorders.push_back(WithStorage(Cameras(16, 16), "8 TB", 5, ArrayLayout::Raid5));
    const PlanReport report = Compute(plan);
    // 33975 + 44043.75 MB/h; 2000 + 32000 GB usable.
    EXPECT_EQ(report.totals.mbPerHourText, "78018.75");
    EXPECT_EQ(report.usableGBText, "34000.00");
    EXPECT_NEAR(report.totals.mbitPerSecond, 77.312 + 100.224, 1e-9);
    EXPECT_EQ(report.recorders[1].name, "Recorder 2");
    EXPECT_EQ(report.recorders[1].cameras[15].name, "Camera 16");
}

} // namespace
