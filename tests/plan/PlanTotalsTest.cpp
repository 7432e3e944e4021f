// SPDX-License-Identifier: MIT
// The plan's totals over its recorders hold whatever the recorders hold, added up without
// wrapping around, counted here as the calculator window counts a disk.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plan/Report.h"
#include "plan/ReportWriters.h"
#include "plan/Validate.h"

namespace {

using namespace nvr::plan;

struct TotalsCase {
    std::string name;
    int recorders;
    std::string disk;
    int disks;
    std::string usableGBText; // the window's "%5.2f" of the plan's GB
};

void PrintTo(const TotalsCase& c, std::ostream* out) {
    *out << c.name;
}

class PlanTotals : public testing::TestWithParam<TotalsCase> {};

TEST_P(PlanTotals, HoldEveryRecordersCapacity) {
    const TotalsCase& c = GetParam();
    Plan plan;
    plan.capacityRule = CapacityRule::Window;
    for (int recorder = 0; recorder < c.recorders; ++recorder) {
        Recorder one;
        one.channels = 4;
        one.cameras.resize(1);
        one.storage = Storage{c.disk, c.disks, ArrayLayout::Single, 1, 0, {}, {}};
        plan.recorders.push_back(one);
    }
    ASSERT_EQ(Validate(plan).size(), 0u);
    const PlanReport report = Compute(plan);
    EXPECT_EQ(report.usableGBText, c.usableGBText);
    const nlohmann::json json = nlohmann::json::parse(JsonReport(report));
    EXPECT_EQ(json.at("total").at("usable-gb").get<double>(), std::stod(c.usableGBText));
    EXPECT_NE(TextReport(report).find("Usable capacity:  " + c.usableGBText + " GB"),
              std::string::npos);
}

// 1024 disks of the largest size, 100 000 GB, are 102 400 000 GB a recorder.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanTotals,
    testing::Values(TotalsCase{"OneLargestRecorder", 1, "100000", 1024, "102400000.00"},
                    TotalsCase{"EightLargestRecorders", 8, "100000", 1024, "819200000.00"},
                    TotalsCase{"NineLargestRecorders", 9, "100000", 1024, "921600000.00"},
                    TotalsCase{"NineSmallRecorders", 9, "2 TB", 3, "54000.00"}),
    [](const testing::TestParamInfo<TotalsCase>& row) { return row.param.name; });

} // namespace
