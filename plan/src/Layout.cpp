// SPDX-License-Identifier: MIT
#include "plan/Layout.h"

#include "plan/PlanError.h"

namespace nvr::plan {

namespace {

// One row per layout: its name in plan files, its title in messages, the fewest disks it takes,
// and whether the disk count must be even.
struct LayoutFacts {
    ArrayLayout layout;
    std::string_view name;
    std::string_view title;
    int minDisks;
    bool evenOnly;
};

// Single is the first row, so FactorsOf's fallback to kFacts[0] is the Single row.
constexpr LayoutFacts kFacts[] = {
    {ArrayLayout::Single, "single", "single/JBOD", 1, false},
    {ArrayLayout::Raid0, "raid0", "RAID 0", 2, false},
    {ArrayLayout::Raid1, "raid1", "RAID 1", 2, false},
    {ArrayLayout::Raid5, "raid5", "RAID 5", 3, false},
    {ArrayLayout::Raid6, "raid6", "RAID 6", 4, false},
    {ArrayLayout::Raid10, "raid10", "RAID 10", 4, true},
};

// Linear search of the rows; a value with no row falls back to the first row, so a valid reference
// is always returned.
const LayoutFacts& FactsOf(ArrayLayout layout) {
    for (const LayoutFacts& facts : kFacts) {
        if (facts.layout == layout) {
            return facts;
        }
    }
    return kFacts[0];
}

} // namespace

std::string_view LayoutName(ArrayLayout layout) {
    return FactsOf(layout).name;
}

// "jbod" is accepted as another name for Single. Other names must match a row's name exactly, case
// included, or nullopt is returned.
std::optional<ArrayLayout> LayoutFromName(std::string_view name) {
    if (name == "jbod") {
        return ArrayLayout::Single;
    }
    for (const LayoutFacts& facts : kFacts) {
        if (facts.name == name) {
            return facts.layout;
        }
    }
    return std::nullopt;
}

std::string UnknownLayoutText(std::string_view name) {
    return "must be single, jbod, raid0, raid1, raid5, raid6 or raid10, not " + Quoted(name);
}

std::string_view LayoutTitle(ArrayLayout layout) {
    return FactsOf(layout).title;
}

// Example: Raid10 passes with 6 disks (at least 4, even, within kMaxDisks) and fails with 5 on
// evenness. Raid5 fails with 2 because its minimum is 3.
bool LayoutPossible(ArrayLayout layout, int disks) {
    const LayoutFacts& facts = FactsOf(layout);
    return disks >= facts.minDisks && disks <= kMaxDisks && (!facts.evenOnly || disks % 2 == 0);
}

// Returns an empty string when the count is allowed, otherwise one message. The range 1 to
// kMaxDisks is checked first, so 0 disks gives the range message even for a layout whose minimum
// is higher.
std::string LayoutRuleBroken(ArrayLayout layout, int disks) {
    if (LayoutPossible(layout, disks)) {
        return {};
    }
    const LayoutFacts& facts = FactsOf(layout);
    const std::string count = std::to_string(disks);
    if (disks < 1 || disks > kMaxDisks) {
        return "the number of disks must be 1 to " + std::to_string(kMaxDisks) + ", not " + count;
    }
    // For an even-only layout, a count that is too low or odd gives one message. Example: Raid10
    // with 3 disks gives "RAID 10 needs an even number of disks, 4 or more, not 3".
    if (facts.evenOnly && (disks < facts.minDisks || disks % 2 != 0)) {
        return std::string(facts.title) + " needs an even number of disks, " +
               std::to_string(facts.minDisks) + " or more, not " + count;
    }
    if (disks < facts.minDisks) {
        return std::string(facts.title) + " needs " + std::to_string(facts.minDisks) +
               " or more disks, not " + count;
    }
    return {};
}

// Counts the disks whose space holds recordings; the count itself is not checked here. Example:
// six disks give 6 for Single and Raid0, 1 for Raid1, 5 for Raid5, 4 for Raid6 and 3 for Raid10.
int DataDisks(ArrayLayout layout, int disks) {
    switch (layout) {
    case ArrayLayout::Single:
    case ArrayLayout::Raid0:
        return disks;
    case ArrayLayout::Raid1:
        return 1;
    case ArrayLayout::Raid5:
        return disks - 1;
    case ArrayLayout::Raid6:
        return disks - 2;
    case ArrayLayout::Raid10:
        return disks / 2;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

} // namespace nvr::plan
