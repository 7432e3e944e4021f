// SPDX-License-Identifier: MIT
// Disks as they are bought and arrays of RAID groups, hot spares and reserves, against figures
// worked out by hand from the rules: a disk of N TB holds N x 10^12 bytes, one of N GB N x 10^9
// (the window's rule: N x 1000 x 1024^3 and N x 1024^3); usable = groups x (disks - parity) x size;
// the reserve is a share of the usable bytes plus a fixed number of GB of 1024^3 bytes.

#include "plan/Capacity.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plan/Layout.h"
#include "plan/RecorderPresets.h"
#include "plan/Report.h"
#include "plan/ReportWriters.h"
#include "plan/Validate.h"
#include "tests/plan/RowCamera.h"

namespace {

using namespace nvr::plan;

// Disk makers' units are decimal: 10^12 and 10^9 bytes. kBinaryGB is 1024^3 bytes, the unit the
// window's rule and the fixed reserve use.
constexpr std::uint64_t kTB = 1000000000000ULL;
constexpr std::uint64_t kGB = 1000000000ULL;
constexpr std::uint64_t kBinaryGB = 1073741824ULL;

// One accepted disk text: its bytes under the makers' rule, its bytes under the window's rule, and
// the text DiskSizeText gives back.
struct SizeCase {
    std::string name;
    std::string disk;
    std::uint64_t makersBytes;
    std::uint64_t windowBytes;
    std::string text;
};

// Bare digits count as GB, so "16000" is 16000 x 10^9 = 16 x 10^12 bytes, or 16000 x 1024^3 under
// the window's rule. "2.5 GB" is 2.5 x 1024^3 = 2 684 354 560 bytes under the window's rule. Case
// and the blank are normalised, so "8tb" reads back as "8 TB", and leading zeros are dropped, so
// "0750" reads back as "750 GB".
const std::vector<SizeCase>& SizeCases() {
    static const std::vector<SizeCase> cases = {
        {"FourTB", "4 TB", 4 * kTB, 4000 * kBinaryGB, "4 TB"},
        {"OneAndAHalfTB", "1.5 TB", 1500 * kGB, 1500 * kBinaryGB, "1.5 TB"},
        {"SixteenTBAboveTheWindowsList", "16 TB", 16 * kTB, 16000 * kBinaryGB, "16 TB"},
        {"HundredTBTheLargest", "100 TB", 100 * kTB, 100000 * kBinaryGB, "100 TB"},
        {"NoBlankLowerCase", "8tb", 8 * kTB, 8000 * kBinaryGB, "8 TB"},
        {"GBLabel", "500 GB", 500 * kGB, 500 * kBinaryGB, "500 GB"},
        {"DigitsAreGB", "16000", 16 * kTB, 16000 * kBinaryGB, "16000 GB"},
        {"LeadingZeros", "0750", 750 * kGB, 750 * kBinaryGB, "750 GB"},
        {"DecimalGB", "2.5 GB", 2500000000ULL, 2684354560ULL, "2.5 GB"},
    };
    return cases;
}

class DiskSize : public testing::TestWithParam<SizeCase> {};

TEST_P(DiskSize, HoldsTheBytesOfItsRule) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(DiskSizeFault(c.disk), "");
    EXPECT_EQ(DiskBytes(c.disk, CapacityRule::DiskMakers), c.makersBytes);
    EXPECT_EQ(DiskBytes(c.disk, CapacityRule::Window), c.windowBytes);
    EXPECT_EQ(DiskSizeText(c.disk), c.text);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DiskSize, testing::ValuesIn(SizeCases()),
                         [](const auto& row) { return row.param.name; });

struct RefusedSize {
    std::string name;
    std::string disk;
    std::string fault;
};

class DiskSizeRefused : public testing::TestWithParam<RefusedSize> {};

// A refused size gives its reason and 0 bytes.
TEST_P(DiskSizeRefused, SaysWhy) {
    const RefusedSize& c = GetParam();
    EXPECT_EQ(DiskSizeFault(c.disk), c.fault);
    EXPECT_EQ(DiskBytes(c.disk, CapacityRule::DiskMakers), 0u);
}

// The common start of the reason for a text that fits no accepted form; each case appends the text
// itself in quotes.
const std::string kNoSize =
    "must be a size such as \"4 TB\" or \"500 GB\" (up to 100 TB), or a whole number of GB, not ";

// The bounds are checked after parsing: more than 0, at least 1 GB, at most 100 TB. "100001" as
// digits is 100001 GB, one past 100 TB. A fractional number is accepted only with a unit ("1.5"
// alone is refused), and the form is strict about blanks.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DiskSizeRefused,
    testing::Values(
        RefusedSize{"ZeroTB", "0 TB", "must be more than 0 GB"},
        RefusedSize{"ZeroDigits", "000", "must be more than 0 GB"},
        RefusedSize{"OneHundredAndOneTB", "101 TB", "must be at most 100 TB, not 101 TB"},
        RefusedSize{"JustOver100TBInGB", "100001", "must be at most 100 TB, not 100001 GB"},
        RefusedSize{"HalfAGB", "0.5 GB", "must be at least 1 GB, not 0.5 GB"},
        RefusedSize{"Negative", "-4 TB", "must not be negative: -4 TB"},
        RefusedSize{"Petabytes", "1 PB", kNoSize + "\"1 PB\""},
        RefusedSize{"FractionOfDigits", "1.5", kNoSize + "\"1.5\""},
        RefusedSize{"LeadingBlank", " 4 TB", kNoSize + "\" 4 TB\""},
        RefusedSize{"TwoBlanks", "4  TB", kNoSize + "\"4  TB\""},
        RefusedSize{"Empty", "", kNoSize + "\"\""}),
    [](const auto& row) { return row.param.name; });

// Under the makers' rule the list must include each of these common sizes. Under the window's rule
// it is exactly the window's label list.
TEST(DiskSizeLists, OfferTheSizesSoldTodayOrTheWindowsLabels) {
    const std::vector<std::string>& sold = DiskSizes(CapacityRule::DiskMakers);
    for (const char* size : {"1 TB", "2 TB", "4 TB", "8 TB", "12 TB", "16 TB", "20 TB", "24 TB"}) {
        EXPECT_NE(std::find(sold.begin(), sold.end(), size), sold.end()) << size;
    }
    EXPECT_EQ(DiskSizes(CapacityRule::Window), DiskSizeLabelTexts());
}

// A storage of `groups` groups of `disks` disks of `disk`, `spares` hot spares, no reserve.
Storage Array(std::string disk, int disks, ArrayLayout layout, int groups, int spares) {
    // Both reserve fields are set to 0, which differs from leaving them unset: unset means the
    // rule's default reserve. So usable equals recordable in the array cases.
    Storage storage;
    storage.disk = std::move(disk);
    storage.disks = disks;
    storage.layout = layout;
    storage.groups = groups;
    storage.hotSpares = spares;
    storage.reservePercent = 0.0;
    storage.reserveGB = 0.0;
    return storage;
}

struct ArrayCase {
    std::string name;
    Storage storage;
    std::uint64_t raw;
    std::uint64_t usable;
    int bays;
};

// 8 TB disks: 8 x 10^12 bytes each.
const std::vector<ArrayCase>& ArrayCases() {
    // Bays are groups x disks + spares; raw counts the group disks only, not the spares. For
    // example, RAID 6 with 2 groups of 8 and one spare takes 17 bays, has 16 d raw, and 2 x (8 -
    // 2) = 12 d usable. RAID 1 of three disks keeps one disk's worth, and RAID 10 keeps half.
    constexpr std::uint64_t d = 8 * kTB;
    static const std::vector<ArrayCase> cases = {
        {"SingleDisk", Array("8 TB", 1, ArrayLayout::Single, 1, 0), d, d, 1},
        {"TwoJbodGroupsOfFiveAndASpare", Array("8 TB", 5, ArrayLayout::Single, 2, 1), 10 * d,
         10 * d, 11},
        {"Raid0TwoGroupsOfTwoAndASpare", Array("8 TB", 2, ArrayLayout::Raid0, 2, 1), 4 * d, 4 * d,
         5},
        {"Raid1ThreeGroupsOfTwo", Array("8 TB", 2, ArrayLayout::Raid1, 3, 0), 6 * d, 3 * d, 6},
        {"Raid1OfThreeKeepsOneDisk", Array("8 TB", 3, ArrayLayout::Raid1, 1, 2), 3 * d, d, 5},
        {"Raid5OfFour", Array("8 TB", 4, ArrayLayout::Raid5, 1, 0), 4 * d, 3 * d, 4},
        {"Raid5TwoGroupsOfThreeAndASpare", Array("8 TB", 3, ArrayLayout::Raid5, 2, 1), 6 * d, 4 * d,
         7},
        {"Raid6TwoGroupsOfEightAndASpare", Array("8 TB", 8, ArrayLayout::Raid6, 2, 1), 16 * d,
         12 * d, 17},
        {"Raid10ThreeGroupsOfFourAndTwoSpares", Array("8 TB", 4, ArrayLayout::Raid10, 3, 2), 12 * d,
         6 * d, 14},
    };
    return cases;
}

class ArrayCapacityOf : public testing::TestWithParam<ArrayCase> {};

TEST_P(ArrayCapacityOf, CountsGroupsParityAndSpares) {
    const ArrayCase& c = GetParam();
    const ArrayCapacity capacity = CapacityOf(c.storage, CapacityRule::DiskMakers);
    // Every case uses 8 TB disks, so diskBytes is the makers' 8 x 10^12 throughout.
    EXPECT_EQ(capacity.diskBytes, 8 * kTB);
    EXPECT_EQ(capacity.rawBytes, c.raw);
    EXPECT_EQ(capacity.usableBytes, c.usable);
    EXPECT_EQ(capacity.reserveBytes, 0u);
    EXPECT_EQ(capacity.recordableBytes, c.usable);
    EXPECT_EQ(capacity.bays, c.bays);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ArrayCapacityOf, testing::ValuesIn(ArrayCases()),
                         [](const auto& row) { return row.param.name; });

struct ReserveCase {
    std::string name;
    Storage storage;
    CapacityRule rule;
    std::uint64_t usable;
    std::uint64_t reserve;
};

// An empty optional leaves that part of the reserve at the rule's default. The makers' default is
// 0.2 % plus 5 GB of 1024^3 bytes; the window's default is none.
Storage WithReserve(Storage storage, std::optional<double> percent, std::optional<double> gb) {
    storage.reservePercent = percent;
    storage.reserveGB = gb;
    return storage;
}

class Reserve : public testing::TestWithParam<ReserveCase> {};

TEST_P(Reserve, IsTakenOffTheUsableBytes) {
    const ReserveCase& c = GetParam();
    const ArrayCapacity capacity = CapacityOf(c.storage, c.rule);
    EXPECT_EQ(capacity.usableBytes, c.usable);
    EXPECT_EQ(capacity.reserveBytes, c.reserve);
    // Recordable is usable less reserve. When the reserve would exceed the usable bytes, it is
    // held at them: 1000 x 1024^3 bytes is more than a 1 TB disk's 10^12, so the reserve is 10^12
    // and nothing is recordable.
    EXPECT_EQ(capacity.recordableBytes, c.usable - c.reserve);
}

// 4 x 8 TB in RAID 5: 24 x 10^12 usable bytes; 0.2 % of them are 48 x 10^9, and 5 GB of
// 1024^3 bytes are 5 368 709 120.
INSTANTIATE_TEST_SUITE_P(
    Defaults, Reserve,
    testing::Values(
        ReserveCase{"DiskMakersDefault",
                    WithReserve(Array("8 TB", 4, ArrayLayout::Raid5, 1, 0), {}, {}),
                    CapacityRule::DiskMakers, 24 * kTB, 48 * kGB + 5 * kBinaryGB},
        ReserveCase{"WindowKeepsNone",
                    WithReserve(Array("8 TB", 4, ArrayLayout::Raid5, 1, 0), {}, {}),
                    CapacityRule::Window, kBinaryGB * 3 * 8000, 0},
        ReserveCase{"TenPercentOnly",
                    WithReserve(Array("8 TB", 4, ArrayLayout::Raid5, 1, 0), 10.0, 0.0),
                    CapacityRule::DiskMakers, 24 * kTB, 2400 * kGB},
        ReserveCase{"FixedOnlyUnderTheWindowsRule",
                    WithReserve(Array("8 TB", 4, ArrayLayout::Raid5, 1, 0), {}, 20.0),
                    CapacityRule::Window, kBinaryGB * 3 * 8000, 20 * kBinaryGB},
        ReserveCase{"LargerThanTheDiskTakesItAll",
                    WithReserve(Array("1 TB", 1, ArrayLayout::Single, 1, 0), 0.0, 1000.0),
                    CapacityRule::DiskMakers, kTB, kTB},
        ReserveCase{"HundredPercent",
                    WithReserve(Array("1 TB", 1, ArrayLayout::Single, 1, 0), 100.0, 0.0),
                    CapacityRule::DiskMakers, kTB, kTB}),
    [](const auto& row) { return row.param.name; });

// Properties over random arrays: usable never exceeds raw, nor recordable usable; a hot spare
// never adds capacity; another disk in the group or another group never gives less.
TEST(ArrayProperties, HoldOverRandomArrays) {
    // A fixed seed makes every run draw the same arrays, so a failure repeats.
    std::mt19937 random(2312);
    const std::vector<std::string>& sizes = DiskSizes(CapacityRule::DiskMakers);
    std::uniform_int_distribution<std::size_t> size(0, sizes.size() - 1);
    std::uniform_int_distribution<std::size_t> layout(0, std::size(kLayouts) - 1);
    std::uniform_int_distribution<int> disks(1, 24);
    std::uniform_int_distribution<int> groups(1, 6);
    std::uniform_int_distribution<int> spares(0, 3);
    std::uniform_real_distribution<double> percent(0.0, 100.0);
    std::uniform_real_distribution<double> fixed(0.0, 500.0);
    for (const CapacityRule rule : {CapacityRule::DiskMakers, CapacityRule::Window}) {
        for (int round = 0; round < 2000; ++round) {
            Storage storage;
            storage.disk = sizes[size(random)];
            storage.layout = kLayouts[layout(random)];
            storage.disks = disks(random);
            storage.groups = groups(random);
            storage.hotSpares = spares(random);
            // One round in three leaves the reserve unset, to exercise the default. The other two
            // draw 0-100 % and 0-500 GB.
            if (round % 3 != 0) {
                storage.reservePercent = percent(random);
                storage.reserveGB = fixed(random);
            }
            // Disk counts the layout cannot take are skipped rather than checked.
            if (!LayoutPossible(storage.layout, storage.disks)) {
                continue;
            }
            const ArrayCapacity capacity = CapacityOf(storage, rule);
            // Prints the array's description with any failure in this round.
            SCOPED_TRACE(ArrayText(storage));
            EXPECT_GT(capacity.usableBytes, 0u);
            EXPECT_LE(capacity.usableBytes, capacity.rawBytes);
            EXPECT_LE(capacity.recordableBytes, capacity.usableBytes);

            // A hot spare adds a bay and nothing else.
            Storage spare = storage;
            ++spare.hotSpares;
            const ArrayCapacity withSpare = CapacityOf(spare, rule);
            EXPECT_EQ(withSpare.usableBytes, capacity.usableBytes);
            EXPECT_EQ(withSpare.recordableBytes, capacity.recordableBytes);
            EXPECT_EQ(withSpare.bays, capacity.bays + 1);

            Storage grown = storage;
            // A RAID 10 group grows by a whole pair; the other layouts grow by one disk. Nothing
            // checks that the grown count is possible for the layout.
            grown.disks += storage.layout == ArrayLayout::Raid10 ? 2 : 1;
            EXPECT_GE(CapacityOf(grown, rule).usableBytes, capacity.usableBytes);
            EXPECT_GE(CapacityOf(grown, rule).recordableBytes, capacity.recordableBytes);

            Storage another = storage;
            ++another.groups;
            // Another group always adds usable bytes, but recordable may stay the same: at a 100 %
            // reserve it is 0 both times.
            EXPECT_GT(CapacityOf(another, rule).usableBytes, capacity.usableBytes);
            EXPECT_GE(CapacityOf(another, rule).recordableBytes, capacity.recordableBytes);
        }
    }
}

// One camera at 640x352, Lowest, 15 fps without audio: 11 059 200 KB a day, 11 324 620 800
// bytes. A target of D days with margin M needs ceil(bytes a day x D x (1 + M / 100)) bytes.
constexpr double kBytesPerDay = 11324620800.0;

// A 4-channel recorder with one camera of the fixed row above, the given storage, and a retention
// target of days with margin percent.
Recorder OneCamera(Storage storage, double days, double margin = 0.0) {
    Recorder recorder;
    recorder.channels = 4;
    recorder.cameras.push_back(RowCamera("", true, "640x352", "Lowest", 15, false, 24.0));
    recorder.storage = std::move(storage);
    recorder.retentionDays = days;
    recorder.retentionMarginPercent = margin;
    return recorder;
}

// Days whose need, with the margin, rounds up to exactly `bytes`, or to one byte more.
double DaysFor(std::uint64_t bytes, double margin = 0.0) {
    // Solves bytes a day x days x (1 + M / 100) = bytes - 0.5, so the ceiling of the need is
    // exactly bytes. For 4 x 10^12 bytes without a margin that is about 353.21 days. The function
    // below aims half a byte above instead, so the need rounds up to bytes + 1.
    return (static_cast<double>(bytes) - 0.5) / (kBytesPerDay * (1.0 + margin / 100.0));
}
double DaysForOneMore(std::uint64_t bytes, double margin = 0.0) {
    return (static_cast<double>(bytes) + 0.5) / (kBytesPerDay * (1.0 + margin / 100.0));
}

// smallest is the label of the least single disk size that holds the need (empty when no size sold
// does). needed is the storage grown until it holds the need, or unchanged when it already does.
struct TargetCase {
    std::string name;
    Recorder recorder;
    std::uint64_t neededBytes;
    bool met;
    std::optional<std::string> smallest; // single-disk storage only
    std::optional<Storage> needed;
};

Storage Grown(Storage storage, int disks, int groups) {
    storage.disks = disks;
    storage.groups = groups;
    return storage;
}

const std::vector<TargetCase>& TargetCases() {
    // A 4 TB disk less the default reserve: 4 x 10^12 - 8 x 10^9 - 5 368 709 120 bytes.
    constexpr std::uint64_t fourTBRecordable = 4 * kTB - 8 * kGB - 5 * kBinaryGB;
    // No reserve, so the whole 4 x 10^12 bytes can be recorded.
    const Storage one = Array("4 TB", 1, ArrayLayout::Single, 1, 0);
    Storage oneDefault = one;
    // Resetting both fields brings back the makers' default reserve: 0.2 % of 4 x 10^12 = 8 x
    // 10^9, plus 5 x 1024^3.
    oneDefault.reservePercent.reset();
    oneDefault.reserveGB.reset();
    const Storage raid5 = Array("4 TB", 4, ArrayLayout::Raid5, 1, 0);
    // Two groups of 6 in RAID 6, so 2 x 4 data disks of 4 TB = 32 x 10^12 usable bytes, plus one
    // spare.
    const Storage raid6 = Array("4 TB", 6, ArrayLayout::Raid6, 2, 1); // 2 x 4 data disks
    // In the RAID 6 cases the grown storage changes the number of groups, not the group size. 16 x
    // 10^12 fits in one group, so needed drops to 1 group. One byte over 32 x 10^12 takes a third
    // group.
    static const std::vector<TargetCase> cases = {
        {"OneDiskExactlyMet", OneCamera(one, DaysFor(4 * kTB)), 4 * kTB, true, "4 TB", one},
        // A byte more takes a second disk, or a 6 TB disk alone.
        {"OneDiskOneByteShort", OneCamera(one, DaysForOneMore(4 * kTB)), 4 * kTB + 1, false, "6 TB",
         Grown(one, 2, 1)},
        {"DefaultReserveExactlyMet", OneCamera(oneDefault, DaysFor(fourTBRecordable)),
         fourTBRecordable, true, "4 TB", oneDefault},
        {"DefaultReserveOneByteShort", OneCamera(oneDefault, DaysForOneMore(fourTBRecordable)),
         fourTBRecordable + 1, false, "6 TB", Grown(oneDefault, 2, 1)},
        {"MarginExactlyMet", OneCamera(one, DaysFor(4 * kTB, 25.0), 25.0), 4 * kTB, true, "4 TB",
         one},
        {"MarginOneByteShort", OneCamera(one, DaysForOneMore(4 * kTB, 25.0), 25.0), 4 * kTB + 1,
         false, "6 TB", Grown(one, 2, 1)},
        // Past the largest size sold (24 TB), seven 4 TB disks (28 x 10^12 bytes) hold it.
        {"NoSizeSoldHoldsIt", OneCamera(one, DaysForOneMore(24 * kTB)), 24 * kTB + 1, false,
         std::nullopt, Grown(one, 7, 1)},
        // RAID 5 of 4 TB disks: three data disks hold 12 x 10^12 bytes; a byte more takes a
        // fifth disk.
        {"Raid5ExactlyMet", OneCamera(raid5, DaysFor(12 * kTB)), 12 * kTB, true, std::nullopt,
         raid5},
        {"Raid5OneByteShort", OneCamera(raid5, DaysForOneMore(12 * kTB)), 12 * kTB + 1, false,
         std::nullopt, Grown(raid5, 5, 1)},
        // Groups of 6 in RAID 6 hold 16 x 10^12 bytes each; the spare stays.
        {"Raid6GroupsOneIsEnough", OneCamera(raid6, DaysFor(16 * kTB)), 16 * kTB, true,
         std::nullopt, Grown(raid6, 6, 1)},
        {"Raid6GroupsExactlyMet", OneCamera(raid6, DaysFor(32 * kTB)), 32 * kTB, true, std::nullopt,
         raid6},
        {"Raid6GroupsOneByteShort", OneCamera(raid6, DaysForOneMore(32 * kTB)), 32 * kTB + 1, false,
         std::nullopt, Grown(raid6, 6, 3)},
    };
    return cases;
}

class RetentionTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(RetentionTarget, IsMetOrNotToTheByte) {
    const TargetCase& c = GetParam();
    Plan plan;
    plan.recorders.push_back(c.recorder);
    // The recorder must first pass validation, so a refused plan cannot be mistaken for a target
    // that was missed.
    ASSERT_EQ(Validate(plan), PlanErrors{});
    const RecorderResult result = Compute(plan).recorders.at(0);
    ASSERT_TRUE(result.retention.has_value());
    EXPECT_EQ(result.retention->neededBytes, c.neededBytes);
    EXPECT_EQ(result.retention->met, c.met);
    EXPECT_EQ(result.retention->smallestLabel, c.smallest);
    EXPECT_EQ(result.retention->neededStorage, c.needed);
}

INSTANTIATE_TEST_SUITE_P(Targets, RetentionTarget, testing::ValuesIn(TargetCases()),
                         [](const auto& row) { return row.param.name; });

// Four cameras at 1.024 Mbit/s each, 4.096 Mbit/s in all; two groups of 4 x 16 TB in RAID 5 and
// one hot spare take 9 bays.
Recorder Limited(Limits limits) {
    Recorder recorder;
    recorder.channels = 4;
    recorder.cameras.assign(4, RowCamera("", true, "640x352", "Lowest", 15, false, 24.0));
    recorder.storage = Array("16 TB", 4, ArrayLayout::Raid5, 2, 1);
    recorder.limits = std::move(limits);
    return recorder;
}

// broken lists the limit fields found broken, in the order the result lists them. recorders is how
// many recorders the load needs. reasons names the limits that set that count.
struct LimitCase {
    std::string name;
    Limits limits;
    std::vector<std::string> broken;
    int recorders;
    std::vector<std::string> reasons;
};

class RecorderLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(RecorderLimits, AreCheckedAndSayHowManyRecordersItTakes) {
    const LimitCase& c = GetParam();
    Plan plan;
    plan.recorders.push_back(Limited(c.limits));
    ASSERT_EQ(Validate(plan), PlanErrors{});
    const RecorderResult result = Compute(plan).recorders.at(0);
    std::vector<std::string> broken;
    for (const LimitCheck& limit : result.limits) {
        // Every limit check carries a text, broken or not.
        EXPECT_FALSE(limit.text.empty()) << limit.field;
        if (limit.broken) {
            broken.push_back(limit.field);
        }
    }
    EXPECT_EQ(broken, c.broken);
    EXPECT_EQ(result.recordersNeeded, c.recorders);
    EXPECT_EQ(result.recordersNeededReasons, c.reasons);
}

Limits Stated(std::optional<int> cameras, std::optional<double> mbps, std::optional<int> bays,
              std::optional<std::string> largest) {
    return Limits{cameras, mbps, bays, std::move(largest)};
}

INSTANTIATE_TEST_SUITE_P(
    Each, RecorderLimits,
    testing::Values(
        LimitCase{"NoneStated", Stated({}, {}, {}, {}), {}, 1, {}},
        LimitCase{"AllKept", Stated(4, 4.096, 9, "16 TB"), {}, 1, {}},
        LimitCase{"ThreeCamerasOfFour", Stated(3, {}, {}, {}), {"limits.cameras"}, 2, {"cameras"}},
        LimitCase{"FourMbitOf4096kbit",
                  Stated({}, 4.0, {}, {}),
                  {"limits.incoming-mbps"},
                  2,
                  {"bit rate"}},
        LimitCase{"TwoMbitTakesThree",
                  Stated({}, 2.0, {}, {}),
                  {"limits.incoming-mbps"},
                  3,
                  {"bit rate"}},
        LimitCase{"EightBaysOfNine", Stated({}, {}, 8, {}), {"limits.bays"}, 2, {"bays"}},
        LimitCase{
            "DiskLargerThanItTakes", Stated({}, {}, {}, "14 TB"), {"limits.largest-disk"}, 1, {}},
        LimitCase{
            "BaysAskTheMost", Stated(2, {}, 4, {}), {"limits.cameras", "limits.bays"}, 3, {"bays"}},
        LimitCase{"CamerasAndBitRateTie",
                  Stated(2, 2.5, {}, {}),
                  {"limits.cameras", "limits.incoming-mbps"},
                  2,
                  {"cameras", "bit rate"}}),
    [](const auto& row) { return row.param.name; });

// The incoming limit against what the network carries, the cameras' peak rates. Four cameras with
// a given average of 2000 kbit/s and no audio send 4 x 2000 = 8 Mbit/s on average; without a peak
// of their own each peaks at 2000 x 1.5 (the model's peak factor) = 3000 kbit/s, 12 Mbit/s in
// all. A camera recording on motion still streams all the time (its pre-record needs the
// stream), so its peak counts in full.
struct PeakCase {
    std::string name;
    // Empty means the peak comes from the model's peak factor, 1.5 x 2000.
    std::optional<double> peakKbps;   // each camera's own peak
    bool audio;                       // 64 kbit/s more on both rates
    std::optional<double> secondKbps; // a second stream's given average, peak x 1.5
    Recording recording;
    double limitMbps;
    bool broken;
    int recorders;
    std::string text;
};

class IncomingLimit : public testing::TestWithParam<PeakCase> {};

TEST_P(IncomingLimit, IsComparedWithThePeakRates) {
    const PeakCase& c = GetParam();
    Recorder recorder;
    recorder.channels = 4;
    Camera camera;
    camera.source = RateSource::Given;
    camera.bitRate = 2000.0;
    camera.peakBitRate = c.peakKbps;
    camera.audio = c.audio;
    camera.recording = c.recording;
    if (c.secondKbps) {
        Stream second;
        second.source = RateSource::Given;
        second.resolution = "640x360";
        second.bitRate = *c.secondKbps;
        camera.secondStream = second;
    }
    recorder.cameras.assign(4, camera);
    // A single 8 TB disk, so that no storage limit is stated.
    recorder.storage = Array("8 TB", 1, ArrayLayout::Single, 1, 0);
    recorder.limits.incomingMbps = c.limitMbps;
    Plan plan;
    plan.recorders.push_back(recorder);
    ASSERT_EQ(Validate(plan), PlanErrors{});
    const RecorderResult result = Compute(plan).recorders.at(0);
    // Only the incoming limit is set, so exactly one check comes back.
    ASSERT_EQ(result.limits.size(), 1u);
    EXPECT_EQ(result.limits[0].field, "limits.incoming-mbps");
    EXPECT_EQ(result.limits[0].broken, c.broken);
    EXPECT_EQ(result.limits[0].text, c.text);
    EXPECT_EQ(result.recordersNeeded, c.recorders);
}

INSTANTIATE_TEST_SUITE_P(
    AveragesUnderTheLimit, IncomingLimit,
    testing::Values(
        // 12 Mbit/s at peak over 10; 8 on average would be within it. ceil(12 / 10) = 2.
        PeakCase{"PeakByTheFactorOver",
                 {},
                 false,
                 {},
                 Recording::Continuous,
                 10.0,
                 true,
                 2,
                 "12.000 Mbit/s coming in at peak, more than its 10.000 Mbit/s"},
        // ceil(12 / 5) = 3 recorders, where the average would ask for ceil(8 / 5) = 2.
        PeakCase{"PeakAsksForThree",
                 {},
                 false,
                 {},
                 Recording::Continuous,
                 5.0,
                 true,
                 3,
                 "12.000 Mbit/s coming in at peak, more than its 5.000 Mbit/s"},
        // Exactly at the limit is within it.
        PeakCase{"PeakExactlyAtTheLimit",
                 {},
                 false,
                 {},
                 Recording::Continuous,
                 12.0,
                 false,
                 1,
                 "12.000 Mbit/s coming in at peak, within its 12.000 Mbit/s"},
        // A peak of their own, 2200: 8.8 Mbit/s, within 10 (the factor's 12 would not be).
        PeakCase{"OwnPeakWithin",
                 2200.0,
                 false,
                 {},
                 Recording::Continuous,
                 10.0,
                 false,
                 1,
                 "8.800 Mbit/s coming in at peak, within its 10.000 Mbit/s"},
        // Audio on the peak: 4 x (3000 + 64) = 12.256 Mbit/s over 12.2, ceil(1.0046) = 2.
        PeakCase{"AudioOnThePeak",
                 {},
                 true,
                 {},
                 Recording::Continuous,
                 12.2,
                 true,
                 2,
                 "12.256 Mbit/s coming in at peak, more than its 12.200 Mbit/s"},
        // A second stream of 500 peaks at 750: 4 x 3750 = 15 Mbit/s over 14 (average 10).
        PeakCase{"SecondStreamAddsItsPeak",
                 {},
                 false,
                 500.0,
                 Recording::Continuous,
                 14.0,
                 true,
                 2,
                 "15.000 Mbit/s coming in at peak, more than its 14.000 Mbit/s"},
        // Recording on motion records less but receives the whole peak: 12 over 10.
        PeakCase{"MotionReceivesThePeak",
                 {},
                 false,
                 {},
                 Recording::Motion,
                 10.0,
                 true,
                 2,
                 "12.000 Mbit/s coming in at peak, more than its 10.000 Mbit/s"}),
    [](const auto& row) { return row.param.name; });

TEST(EmptyRecorder, SaysNothingIsRecording) {
    Plan plan;
    Recorder recorder = OneCamera(Array("4 TB", 1, ArrayLayout::Single, 1, 0), 30.0);
    // With the only camera switched off, nothing records: the need is 0 bytes, which any storage
    // meets. The text report must say so in words, not show a 0.00-hour figure.
    recorder.cameras[0].enabled = false;
    plan.recorders.push_back(recorder);
    const RecorderResult result = Compute(plan).recorders.at(0);
    EXPECT_FALSE(result.recording);
    EXPECT_EQ(result.retention->neededBytes, 0u);
    EXPECT_TRUE(result.retention->met);
    const std::string text = TextReport(Compute(plan));
    EXPECT_NE(text.find("never: no camera is recording"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.00 Hour"), std::string::npos) << text;
    EXPECT_NE(text.find("nothing to keep, no camera is recording"), std::string::npos) << text;
}

TEST(RecorderPresets, AreGenericAndValid) {
    std::vector<int> channels;
    for (const RecorderPreset& preset : RecorderPresets()) {
        channels.push_back(preset.channels);
        // Looking a preset up by its own name must give back the very entry in the list, compared
        // by address. An unknown name gives nullptr, as checked below.
        EXPECT_EQ(FindRecorderPreset(preset.name), &preset);
        Recorder recorder;
        ApplyRecorderPreset(recorder, preset);
        EXPECT_EQ(recorder.preset, preset.name);
        // Applying a preset copies its name and its camera and bay limits onto the recorder. Its
        // largest disk must be a size DiskSizeFault accepts, and its incoming rate must be
        // positive.
        EXPECT_EQ(recorder.limits.cameras, preset.cameras);
        EXPECT_EQ(recorder.limits.bays, preset.bays);
        EXPECT_EQ(DiskSizeFault(std::string(preset.largestDisk)), "");
        EXPECT_GT(preset.incomingMbps, 0.0);
    }
    // Exactly four presets, listed in this order of channels.
    EXPECT_EQ(channels, (std::vector<int>{8, 16, 32, 64}));
    EXPECT_EQ(FindRecorderPreset("no such box"), nullptr);
}

} // namespace
