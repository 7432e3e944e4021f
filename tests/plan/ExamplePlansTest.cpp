// SPDX-License-Identifier: MIT
// The example plans of today's sites in docs/examples read, and give for each recorder the figures
// worked out by hand below from the documented estimate (docs/bit-rate-model.md) and capacity
// rule (docs/units.md).
//
// The estimate: 3400 kbit/s x (pixels / 1920x1080)^0.8 x fps / 30 x codec (H.264 1, H.265 0.5) x
// scene (low 0.8, medium 1, high 1.2) x quality (Highest 1); peak = average x 1.5 unless given.
// 4MP is 2560x1440, 16/9 of the pixels: (16/9)^0.8 = e^(0.8 x 0.575364) = 1.584538. 8MP is
// 3840x2160, 4 times the pixels: 4^0.8 = 3.031433. Motion share = activity / 100 + events x
// (pre + post) / 3600. A day's GB of a rate r kbit/s recorded h hours: r x 450 KB x h / 1024^2.
// A disk of 4 TB holds 4 x 10^12 bytes = 3725.29 GB of 1024^3 bytes; the reserve is 0.2 % of
// the usable GB plus 5 GB.

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "plan/PlanJson.h"
#include "plan/Report.h"

namespace {

using namespace nvr::plan;

struct CameraFigures {
    std::string name;
    std::string gbPerDay;
    double peakMbit;
};

struct ExampleCase {
    std::string name;
    std::string file;
    std::size_t recorder;
    std::string gbPerDay;
    std::optional<std::string> busiestDayGB; // Monday, when the days differ
    double peakMbit;
    std::string recordableGB;
    std::string days;
    std::string neededGB;
    bool met;
    CameraFigures camera;
};

const std::vector<ExampleCase>& ExampleCases() {
    static const std::vector<ExampleCase> cases = {
        // Shop, 6 cameras, 4MP/2MP H.265 at 20 fps, audio off, one 4 TB disk:
        //   Entrance 3400 x 1.584538 x 20/30 x 0.5 = 1795.81 kbit/s, peak 2693.72;
        //   Till (high scene) 1795.81 x 1.2 = 2154.97, peak 3232.45;
        //   Aisle 1 and 2 (2MP) 3400 x 20/30 x 0.5 = 1133.33, peak 1700;
        //   Stock room (2MP, motion) share 0.10 + 4 x 15 / 3600 = 0.116667, a day's average
        //     1133.33 x 0.116667 = 132.22, peak 1700;
        //   Street, given 3000, peak 3000 x 1.5 = 4500.
        //   A day: 1795.81 + 2154.97 + 2 x 1133.33 + 132.22 + 3000 = 9349.67 kbit/s x 10800 KB
        //   / 1048576 = 96.30 GB. Peak: 2693.72 + 3232.45 + 3 x 1700 + 4500 = 15.526 Mbit/s.
        //   Recordable 3725.29 - (7.45 + 5) = 3712.84 GB; 3712.84 / 96.2986 = 38.56 days;
        //   30 days need 2888.96 GB: met. The street camera: 3000 x 10800 / 1048576 = 30.90 GB.
        {"Shop",
         "shop.json",
         0,
         "96.30",
         std::nullopt,
         15.526,
         "3712.84",
         "38.56 Day",
         "2888.96",
         true,
         {"Street", "30.90", 4.5}},
        // Warehouse, docks and yard: 12 cameras, H.265 at 15 fps, audio off, 4 x 4 TB RAID 5.
        //   Dock 1-6 (4MP): 3400 x 1.584538 x 15/30 x 0.5 = 1346.86 kbit/s, peak 2020.28; by the
        //     schedule mon-fri 06:00-22:00 continuous, the rest of the week on motion with share
        //     0.05 + 4 x 15 / 3600 = 0.066667: a weekday 16 + 8 x 0.066667 = 16.5333 hours, a
        //     weekend day 24 x 0.066667 = 1.6, on average (5 x 16.5333 + 2 x 1.6) / 7 = 12.2667.
        //   Yard (8MP), continuous: 3400 x 3.031433 x 0.25 = 2576.72, peak 3865.08.
        //   Gates, given 2048 with peak 3072.
        //   A day: 6 x 1346.86 x 12.2667 / 24 + 4 x 2576.72 + 2 x 2048 = 18533.23 kbit/s,
        //   190.89 GB; Monday: 6 x 1346.86 x 16.5333 / 24 + 14402.87 = 19969.50, 205.68 GB.
        //   Peak: 6 x 2020.28 + 4 x 3865.08 + 2 x 3072 = 33.726 Mbit/s.
        //   RAID 5: 3 x 4 x 10^12 bytes = 11175.87 GB, less 22.35 + 5: 11148.52 GB, 58.40 days;
        //   30 days need 5726.59 GB. A dock's day: 1346.86 x 450 x 12.2667 / 1048576 = 7.09 GB.
        {"WarehouseDocksAndYard",
         "warehouse.json",
         0,
         "190.89",
         "205.68",
         33.726,
         "11148.52",
         "58.40 Day",
         "5726.59",
         true,
         {"Dock 1", " 7.09", 2.020}},
        // Warehouse, aisles and dispatch: 2MP/4MP H.265 at 20 fps, 2 x 4 TB RAID 1.
        //   Aisle 1-10 on motion: share 0.30 + 12 x 15 / 3600 = 0.35 of 1133.33 = 396.67 kbit/s,
        //     peak 1700; a day 396.67 x 10800 / 1048576 = 4.09 GB.
        //   Packing bench (4MP, high) 2154.97, peak 3232.45; dispatch office (4MP, audio)
        //   1795.81 + 64 = 1859.81, peak 2693.72 + 64 = 2757.72.
        //   A day: 3966.67 + 2154.97 + 1859.81 = 7981.45 kbit/s, 82.21 GB; peak 17 + 3.23245 +
        //   2.75772 = 22.990 Mbit/s. RAID 1 holds one disk, 3712.84 GB recordable, 45.16 days;
        //   30 days need 2466.19 GB.
        {"WarehouseAisles",
         "warehouse.json",
         1,
         "82.21",
         std::nullopt,
         22.990,
         "3712.84",
         "45.16 Day",
         "2466.19",
         true,
         {"Aisle 1", " 4.09", 1.7}},
        // Office, 40 cameras, H.265 at 15 fps in a low scene, audio off, 6 x 4 TB RAID 6 and a
        // spare, 30 days with a 10 % margin.
        //   Open plan 1-18 (4MP): 3400 x 1.584538 x 0.5 x 0.5 x 0.8 = 1077.48, peak 1616.23; by
        //     the schedule mon-fri 07:00-19:00 continuous, else motion at 0.05 + 2 x 15 / 3600 =
        //     0.058333: a weekday 12 + 12 x 0.058333 = 12.7 hours, a weekend day 1.4, on
        //     average 66.3 / 7 = 9.4714.
        //   Corridor 1-8 (2MP) 3400 x 0.25 x 0.8 = 680, peak 1020, motion 0.15 + 0.025 = 0.175.
        //   Stairs 1-6 given 1536, peak 2560. Car park 1-4 given 4096, peak 6144.
        //   Reception 1-2 (4MP, 25 fps, medium, audio): 3400 x 1.584538 x 25/30 x 0.5 + 64 =
        //     2308.76, peak 3367.14 + 64 = 3431.14.
        //   Delivery door 1077.48 on motion 0.10 + 0.025 = 0.125, peak 1616.23.
        //   Server room (8MP) 3400 x 3.031433 x 0.25 x 0.8 = 2061.37, motion 0.02 + 30 / 3600 =
        //     0.028333, peak 3092.06; its second stream given 384, peak 576, all day.
        //   A day: 18 x 1077.48 x 9.4714 / 24 + 8 x 680 x 0.175 + 6 x 1536 + 4 x 4096 + 2 x
        //   2308.76 + 1077.48 x 0.125 + 2061.37 x 0.028333 + 384 = 39400.68 kbit/s, 405.81 GB;
        //   Monday, 12.7 hours for the open plan: 42013.79 kbit/s, 432.69 GB.
        //   Peak: 19 x 1616.23 + 8 x 1020 + 3092.06 + 6 x 2560 + 4 x 6144 + 2 x 3431.14 + 576 =
        //   89.335 Mbit/s.
        //   RAID 6: 4 x 4 x 10^12 bytes = 14901.16 GB, less 29.80 + 5: 14866.36 GB, 36.63 days;
        //   30 days x 1.1 = 33 days need 13391.85 GB: met. The server room's day:
        //   (2061.37 x 0.028333 + 384) x 10800 / 1048576 = 4.56 GB.
        {"Office",
         "office.json",
         0,
         "405.81",
         "432.69",
         89.335,
         "14866.36",
         "36.63 Day",
         "13391.85",
         true,
         {"Server room", " 4.56", 3.668}},
    };
    return cases;
}

// An example plan of docs/examples, read as nvr-estimate reads it.
PlanOrErrors ReadExample(const std::string& file) {
    std::ifstream in(std::string(NVR_SOURCE_DIR) + "/docs/examples/" + file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadPlanJson(text);
}

// Failures name the case, not its bytes.
void PrintTo(const ExampleCase& c, std::ostream* out) {
    *out << c.name;
}

class ExamplePlans : public testing::TestWithParam<ExampleCase> {};

TEST_P(ExamplePlans, GiveTheFiguresWorkedOutByHand) {
    const ExampleCase& c = GetParam();
    const PlanOrErrors read = ReadExample(c.file);
    ASSERT_TRUE(std::holds_alternative<Plan>(read)) << c.file;
    const Plan& plan = std::get<Plan>(read);
    EXPECT_EQ(plan.version, 2);
    const PlanReport report = Compute(plan);
    ASSERT_LT(c.recorder, report.recorders.size());
    const RecorderResult& recorder = report.recorders[c.recorder];
    EXPECT_EQ(recorder.totals.gbPerDayText, c.gbPerDay);
    if (c.busiestDayGB) {
        EXPECT_EQ(recorder.totals.busiestDay, 0);
        EXPECT_EQ(recorder.totals.busiestDayGBText, *c.busiestDayGB);
    } else {
        EXPECT_FALSE(recorder.totals.busiestDay.has_value());
    }
    EXPECT_NEAR(recorder.totals.mbitPerSecond, c.peakMbit, 0.0005);
    EXPECT_EQ(recorder.recordableGBText, c.recordableGB);
    EXPECT_EQ(recorder.daysText, c.days);
    ASSERT_TRUE(recorder.retention.has_value());
    EXPECT_EQ(recorder.retention->neededGBText, c.neededGB);
    EXPECT_EQ(recorder.retention->met, c.met);
    for (const LimitCheck& limit : recorder.limits) {
        EXPECT_FALSE(limit.broken) << limit.text;
    }
    bool found = false;
    for (const CameraResult& camera : recorder.cameras) {
        if (camera.name == c.camera.name) {
            found = true;
            EXPECT_EQ(camera.gbPerDayText, c.camera.gbPerDay);
            EXPECT_NEAR(camera.mbitPerSecond, c.camera.peakMbit, 0.0005);
        }
    }
    EXPECT_TRUE(found) << c.camera.name;
}

INSTANTIATE_TEST_SUITE_P(TodaysSites, ExamplePlans, testing::ValuesIn(ExampleCases()),
                         [](const auto& row) { return row.param.name; });

// The sites' sizes as the examples promise them: a shop of 6 cameras, a warehouse of 24 on two
// recorders, an office of 40.
TEST(ExamplePlans, HoldTheCamerasOfTheirSites) {
    const auto cameras = [](const std::string& file) {
        const PlanOrErrors read = ReadExample(file);
        std::vector<std::size_t> counts;
        if (const Plan* plan = std::get_if<Plan>(&read)) {
            for (const Recorder& recorder : plan->recorders) {
                counts.push_back(recorder.cameras.size());
            }
        }
        return counts;
    };
    EXPECT_EQ(cameras("shop.json"), (std::vector<std::size_t>{6}));
    EXPECT_EQ(cameras("warehouse.json"), (std::vector<std::size_t>{12, 12}));
    EXPECT_EQ(cameras("office.json"), (std::vector<std::size_t>{40}));
}

} // namespace
