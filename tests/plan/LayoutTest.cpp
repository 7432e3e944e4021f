// SPDX-License-Identifier: MIT
// The array layouts: which disk counts each can be built from, and how many disks hold data.

#include "plan/Layout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace nvr::plan;

// One row of the table: a layout, a disk count, and how many of those disks the layout should
// leave for data.
struct LayoutCase {
    ArrayLayout layout;
    int disks;
    int dataDisks; // -1: the count breaks the layout's rule
};

// Rows sit on each side of a layout's limits. RAID 5 fails at 2 disks and keeps 7 of 8. RAID 6
// keeps 7 of 9. RAID 1 keeps 1 whatever the count. RAID 10 keeps half of an even count. Single
// fails at 0 and at 1025.
const std::vector<LayoutCase>& Cases() {
    static const std::vector<LayoutCase> cases = {
        {ArrayLayout::Single, 0, -1},    {ArrayLayout::Single, 1, 1},
        {ArrayLayout::Single, 7, 7},     {ArrayLayout::Single, 1024, 1024},
        {ArrayLayout::Single, 1025, -1}, {ArrayLayout::Raid0, 1, -1},
        {ArrayLayout::Raid0, 2, 2},      {ArrayLayout::Raid0, 5, 5},
        {ArrayLayout::Raid1, 1, -1},     {ArrayLayout::Raid1, 2, 1},
        {ArrayLayout::Raid1, 4, 1},      {ArrayLayout::Raid5, 2, -1},
        {ArrayLayout::Raid5, 3, 2},      {ArrayLayout::Raid5, 8, 7},
        {ArrayLayout::Raid6, 3, -1},     {ArrayLayout::Raid6, 4, 2},
        {ArrayLayout::Raid6, 9, 7},      {ArrayLayout::Raid10, 2, -1},
        {ArrayLayout::Raid10, 4, 2},     {ArrayLayout::Raid10, 5, -1},
        {ArrayLayout::Raid10, 6, 3},     {ArrayLayout::Raid10, -4, -1},
    };
    return cases;
}

TEST(Layouts, UsableShareAndRules) {
    for (const LayoutCase& c : Cases()) {
        SCOPED_TRACE(std::string(LayoutName(c.layout)) + " with " + std::to_string(c.disks));
        const std::string rule = LayoutRuleBroken(c.layout, c.disks);
        // An empty message means the count is accepted. DataDisks is only checked for accepted
        // counts, so rejected rows never reach it.
        EXPECT_EQ(rule.empty(), c.dataDisks >= 0) << rule;
        if (c.dataDisks >= 0) {
            EXPECT_EQ(DataDisks(c.layout, c.disks), c.dataDisks);
        }
    }
}

TEST(Layouts, RuleMessagesNameTheRule) {
    EXPECT_EQ(LayoutRuleBroken(ArrayLayout::Raid5, 2), "RAID 5 needs 3 or more disks, not 2");
    EXPECT_EQ(LayoutRuleBroken(ArrayLayout::Raid6, 3), "RAID 6 needs 4 or more disks, not 3");
    EXPECT_EQ(LayoutRuleBroken(ArrayLayout::Raid10, 5),
              "RAID 10 needs an even number of disks, 4 or more, not 5");
    EXPECT_EQ(LayoutRuleBroken(ArrayLayout::Raid1, 1), "RAID 1 needs 2 or more disks, not 1");
}

// Each layout in kLayouts must read back from its own name. "jbod" also reads as Single, while
// "RAID5" and an empty text read as no layout.
TEST(Layouts, NamesReadBack) {
    for (const ArrayLayout layout : kLayouts) {
        EXPECT_EQ(LayoutFromName(LayoutName(layout)), layout);
    }
    EXPECT_EQ(LayoutFromName("jbod"), ArrayLayout::Single);
    EXPECT_EQ(LayoutFromName("RAID5"), std::nullopt);
    EXPECT_EQ(LayoutFromName(""), std::nullopt);
}

} // namespace
