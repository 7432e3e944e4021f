// SPDX-License-Identifier: MIT
// The plan's totals over its recorders hold whatever the recorders hold: a recorder holds less
// than 2^64 KB, but nine of the largest hold more together, and the sum must not wrap around.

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
    for (int recorder = 0; recorder < c.recorders; ++recorder) {
        Recorder one;
        one.channels = 4;
        one.cameras.resize(1);
        one.storage = Storage{c.disk, c.disks, ArrayLayout::Single};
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

// 1024 disks of 2 147 483 647 GB are 2 199 023 254 528 GB, 2^30 x (2^31 - 1) x 1024 KB, just
// below 2^61 KB; eight of them are just below 2^64 KB, nine above.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanTotals,
    testing::Values(TotalsCase{"OneLargestRecorder", 1, "2147483647", 1024, "2199023254528.00"},
                    TotalsCase{"EightLargestRecorders", 8, "2147483647", 1024, "17592186036224.00"},
                    TotalsCase{"NineLargestRecorders", 9, "2147483647", 1024, "19791209290752.00"},
                    TotalsCase{"NineSmallRecorders", 9, "2 TB", 3, "54000.00"}),
    [](const testing::TestParamInfo<TotalsCase>& info) { return info.param.name; });

} // namespace
