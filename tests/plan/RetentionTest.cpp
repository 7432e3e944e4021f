// SPDX-License-Identifier: MIT
// Retention targets at their edges. One camera at 640x352, Lowest, 15 fps without audio records
// 1024 kbit/s: 460 800 KB an hour, 11 059 200 KB a day. A target of D days needs the day's KB
// times D, rounded up to a whole KB; a disk holds it when its KB are at least that many. Targets
// are set half a KB below or above a capacity, so that the rounding up lands exactly on it or one
// KB past it.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plan/Report.h"
#include "plan/Validate.h"
#include "tests/plan/RowCamera.h"

namespace {

using namespace nvr::plan;

constexpr double kKBPerDay = 11059200.0;
constexpr std::uint64_t kKBPerGB = 1048576;

struct RetentionCase {
    std::string name;
    std::string disk;
    int disks;
    ArrayLayout layout;
    double days;
    std::uint64_t neededKB;
    bool met;
    std::optional<std::string> smallestLabel;
    std::optional<int> disksNeeded;
};

// Days whose need rounds up to exactly `kb`, or to one KB more.
double DaysFor(std::uint64_t kb) {
    return (static_cast<double>(kb) - 0.5) / kKBPerDay;
}
double DaysForOneMore(std::uint64_t kb) {
    return (static_cast<double>(kb) + 0.5) / kKBPerDay;
}

const std::vector<RetentionCase>& Cases() {
    constexpr std::uint64_t gb675 = 675 * kKBPerGB; // 64 days: 707 788 800 KB exactly
    constexpr std::uint64_t gb750 = 750 * kKBPerGB;
    constexpr std::uint64_t tb10 = 10000 * kKBPerGB;
    static const std::vector<RetentionCase> cases = {
        {"WholeDaysExactlyMet", "675", 1, ArrayLayout::Single, 64.0, gb675, true, "750 GB", 1},
        {"ExactlyMet", "675", 1, ArrayLayout::Single, DaysFor(gb675), gb675, true, "750 GB", 1},
        {"OneKBShort", "675", 1, ArrayLayout::Single, DaysForOneMore(gb675), gb675 + 1, false,
         "750 GB", 2},
        {"LabelExactlyHolds", "675", 1, ArrayLayout::Single, DaysFor(gb750), gb750, false, "750 GB",
         2},
        {"LabelOneKBShort", "675", 1, ArrayLayout::Single, DaysForOneMore(gb750), gb750 + 1, false,
         "1 TB", 2},
        {"LargestLabelExactlyHolds", "10 TB", 1, ArrayLayout::Single, DaysFor(tb10), tb10, true,
         "10 TB", 1},
        {"NoLabelHolds", "10 TB", 1, ArrayLayout::Single, DaysForOneMore(tb10), tb10 + 1, false,
         std::nullopt, 2},
        // Three disks' worth of data, 2025 GB: RAID 5 takes one more disk, RAID 6 two, RAID 10
        // twice as many. The smallest single disk is named for single-disk storage only.
        {"Raid5ExactlyMet", "675", 4, ArrayLayout::Raid5, DaysFor(3 * gb675), 3 * gb675, true,
         std::nullopt, 4},
        {"Raid5OneKBShort", "675", 4, ArrayLayout::Raid5, DaysForOneMore(3 * gb675), 3 * gb675 + 1,
         false, std::nullopt, 5},
        {"Raid6ExactlyMet", "675", 5, ArrayLayout::Raid6, DaysFor(3 * gb675), 3 * gb675, true,
         std::nullopt, 5},
        {"Raid6OneKBShort", "675", 5, ArrayLayout::Raid6, DaysForOneMore(3 * gb675), 3 * gb675 + 1,
         false, std::nullopt, 6},
        {"Raid10ExactlyMet", "675", 6, ArrayLayout::Raid10, DaysFor(3 * gb675), 3 * gb675, true,
         std::nullopt, 6},
        {"Raid10OneKBShort", "675", 6, ArrayLayout::Raid10, DaysForOneMore(3 * gb675),
         3 * gb675 + 1, false, std::nullopt, 8},
        {"Raid0ExactlyMet", "675", 3, ArrayLayout::Raid0, DaysFor(3 * gb675), 3 * gb675, true,
         std::nullopt, 3},
        {"Raid0OneKBShort", "675", 3, ArrayLayout::Raid0, DaysForOneMore(3 * gb675), 3 * gb675 + 1,
         false, std::nullopt, 4},
        // Small needs still take the layout's least disks.
        {"Raid0AtLeastTwo", "675", 2, ArrayLayout::Raid0, 1.0, 11059200, true, std::nullopt, 2},
        // A mirror never holds more than one disk.
        {"Raid1ExactlyMet", "675", 2, ArrayLayout::Raid1, DaysFor(gb675), gb675, true, std::nullopt,
         2},
        {"Raid1OneKBShort", "675", 2, ArrayLayout::Raid1, DaysForOneMore(gb675), gb675 + 1, false,
         std::nullopt, std::nullopt},
    };
    return cases;
}

class Retention : public testing::TestWithParam<std::size_t> {};

// The report of one recorder of four channels with the one camera of these tests, recording
// `hoursPerDay`, on `storage`, kept for `days`; a plan that breaks a rule fails the test.
PlanReport ReportOf(double hoursPerDay, const Storage& storage, double days) {
    Recorder recorder;
    recorder.channels = 4;
    recorder.cameras.push_back(RowCamera("", true, "640x352", "Lowest", 15, false, hoursPerDay));
    recorder.storage = storage;
    recorder.retentionDays = days;
    Plan plan;
    plan.capacityRule = CapacityRule::Window;
    plan.recorders.push_back(recorder);
    EXPECT_EQ(Validate(plan).size(), 0u);
    return Compute(plan);
}

TEST_P(Retention, AtTheEdges) {
    const RetentionCase& c = Cases()[GetParam()];
    const PlanReport report =
        ReportOf(24.0, Storage{c.disk, c.disks, c.layout, 1, 0, {}, {}}, c.days);
    const std::optional<RetentionResult>& retention = report.recorders.at(0).retention;
    ASSERT_TRUE(retention.has_value());
    EXPECT_EQ(retention->neededKB, c.neededKB);
    EXPECT_EQ(retention->met, c.met);
    EXPECT_EQ(retention->smallestLabel, c.smallestLabel);
    EXPECT_EQ(retention->disksNeeded, c.disksNeeded);
    EXPECT_EQ(report.neededKB, c.neededKB);
}

INSTANTIATE_TEST_SUITE_P(Targets, Retention, testing::Range<std::size_t>(0, Cases().size()),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                             return Cases()[row.param].name;
                         });

// Hours a day and days as decimals: the need is worked out on the decimals as written. 460 800 KB
// an hour for 4.44 hours on 1024 days is 460 800 x 444 x 1024 / 100 = 2 095 054 848 KB, which is
// 1998 GB exactly (x 1 048 576); on 512 days half of it, 999 GB. 2.2 hours on 30 days is
// 30 412 800 KB exactly.
struct DecimalCase {
    std::string name;
    double hoursPerDay;
    double days;
    std::string disk;
    std::uint64_t neededKB;
    bool met;
};

void PrintTo(const DecimalCase& c, std::ostream* out) {
    *out << c.name;
}

class DecimalRetention : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalRetention, IsJudgedOnTheExactNeed) {
    const DecimalCase& c = GetParam();
    const PlanReport report =
        ReportOf(c.hoursPerDay, Storage{c.disk, 1, ArrayLayout::Single, 1, 0, {}, {}}, c.days);
    const std::optional<RetentionResult>& retention = report.recorders.at(0).retention;
    ASSERT_TRUE(retention.has_value());
    EXPECT_EQ(retention->neededKB, c.neededKB);
    EXPECT_EQ(retention->met, c.met);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DecimalRetention,
    testing::Values(DecimalCase{"ExactlyMet", 4.44, 1024.0, "1998", 2095054848, true},
                    DecimalCase{"OneGBShort", 4.44, 1024.0, "1997", 2095054848, false},
                    DecimalCase{"HalfTheDaysExactlyMet", 4.44, 512.0, "999", 1047527424, true},
                    DecimalCase{"ShortHoursWholeNeed", 2.2, 30.0, "30", 30412800, true},
                    DecimalCase{"DecimalDaysWholeNeed", 24.0, 0.7, "8", 7741440, true}),
    [](const testing::TestParamInfo<DecimalCase>& row) { return row.param.name; });

TEST(RetentionNone, LeavesTheReportWithoutTarget) {
    Plan plan;
    plan.capacityRule = CapacityRule::Window;
    plan.recorders.emplace_back();
    plan.recorders[0].cameras.resize(2);
    const PlanReport report = Compute(plan);
    EXPECT_FALSE(report.recorders[0].retention.has_value());
    EXPECT_EQ(report.neededKB, 0u);
}

} // namespace
