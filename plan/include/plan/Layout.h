// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "plan/Plan.h"

// The disk-array layouts: their names in plan files and options, and the usable share of the
// disks. Plain functions, one place for each rule.
namespace nvr::plan {

// Every layout, in the order help texts list them.
inline constexpr ArrayLayout kLayouts[] = {ArrayLayout::Single, ArrayLayout::Raid0,
                                           ArrayLayout::Raid1,  ArrayLayout::Raid5,
                                           ArrayLayout::Raid6,  ArrayLayout::Raid10};

// "single", "raid0", "raid1", "raid5", "raid6", "raid10".
std::string_view LayoutName(ArrayLayout layout);
// The layout of a name as LayoutName gives it; "jbod" is taken for "single" too.
std::optional<ArrayLayout> LayoutFromName(std::string_view name);
// Why `name` is no layout: "must be single, jbod, raid0, raid1, raid5, raid6 or raid10, not "x"",
// every name LayoutFromName takes.
std::string UnknownLayoutText(std::string_view name);
// How people write it: "single/JBOD", "RAID 0" ... "RAID 10".
std::string_view LayoutTitle(ArrayLayout layout);

// Whether `disks` disks can form the layout.
bool LayoutPossible(ArrayLayout layout, int disks);
// Empty when `disks` disks can form the layout; otherwise the rule they break, such as
// "RAID 6 needs 4 or more disks".
std::string LayoutRuleBroken(ArrayLayout layout, int disks);

// How many of the disks hold data: all for single/JBOD and RAID 0, one for RAID 1 (every disk
// mirrors it), one less for RAID 5, two less for RAID 6, half for RAID 10. Only for counts that
// break no rule.
int DataDisks(ArrayLayout layout, int disks);

} // namespace nvr::plan
