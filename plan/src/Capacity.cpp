// SPDX-License-Identifier: MIT
#include "plan/Capacity.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "CoreCalls.h"
#include "plan/Layout.h"
#include "plan/PlanError.h"

namespace nvr::plan {

namespace {

enum class Unit { Digits, GB, TB };

struct Size {
    double number = 0.0;
    Unit unit = Unit::Digits;
};

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Only the text's lowercase letters are folded to upper case, so `unit` must be passed in upper
// case. Against "GB", the texts "gb", "Gb" and "GB" all match.
bool SameLetters(std::string_view text, std::string_view unit) {
    return text.size() == unit.size() &&
           std::equal(text.begin(), text.end(), unit.begin(), [](char a, char b) {
               return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
           });
}

// "N TB", "N GB" or digits; none for any other text. N may be negative or 0 here.
std::optional<Size> Parse(std::string_view disk) {
    Size size;
    const char* const end = disk.data() + disk.size();
    const auto [ptr, error] =
        std::from_chars(disk.data(), end, size.number, std::chars_format::fixed);
    // Both a failed read (including a number out of range for a double) and a read that consumed
    // nothing give no size; on success `ptr` marks where the unit starts, so "4 TB" leaves " TB".
    if (error != std::errc() || ptr == disk.data()) {
        return std::nullopt;
    }
    std::string_view unit(ptr, static_cast<std::size_t>(end - ptr));
    if (unit.empty()) {
        // Digits alone are GB; "1.5" is no size, since the window reads only whole GB.
        if (!IsDigits(disk.substr(disk.front() == '-' ? 1 : 0))) {
            return std::nullopt;
        }
        return size;
    }
    // At most one space may separate number and unit: "4TB" and "4 TB" parse, but "4  TB" does
    // not.
    if (unit.front() == ' ') {
        unit.remove_prefix(1);
    }
    if (SameLetters(unit, "GB")) {
        size.unit = Unit::GB;
    } else if (SameLetters(unit, "TB")) {
        size.unit = Unit::TB;
    } else {
        return std::nullopt;
    }
    return size;
}

// TB counts as 1000 GB, while bare digits and GB pass through unchanged; "1.5 TB" gives 1500.
double GigabytesOf(const Size& size) {
    return size.unit == Unit::TB ? size.number * 1000.0 : size.number;
}

// Shortest text that reads back as the same double: 4, 1.5.
std::string Shortest(double value) {
    // 32 chars hold any shortest round-trip double, and `result.ptr` marks the end of the text,
    // which is not null-terminated.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Zero and negative amounts clamp to 0; anything else rounds to the nearest byte, with halves
// going away from zero.
std::uint64_t Rounded(double bytes) {
    return bytes <= 0.0 ? 0 : static_cast<std::uint64_t>(std::llround(bytes));
}

} // namespace

std::string_view CapacityRuleName(CapacityRule rule) {
    return rule == CapacityRule::Window ? "window" : "disk-makers";
}

// The match is exact and case-sensitive, so "Window" is no rule; this is the inverse of
// CapacityRuleName.
std::optional<CapacityRule> CapacityRuleFromName(std::string_view name) {
    if (name == "disk-makers") {
        return CapacityRule::DiskMakers;
    }
    if (name == "window") {
        return CapacityRule::Window;
    }
    return std::nullopt;
}

std::string UnknownCapacityRuleText(std::string_view name) {
    return "must be disk-makers or window, not " + Quoted(name);
}

// Both rules share the volume and rate sentences; only the middle sentence, on how a disk's label
// becomes bytes, differs.
std::string UnitsText(CapacityRule rule) {
    const std::string volumes = "1 MB = 1024 KB, 1 GB = 1024 x 1024 KB; ";
    const std::string rates = "; 1 Mbit = 1000 kbit";
    if (rule == CapacityRule::Window) {
        return volumes +
               "capacity as the calculator window counts it: a disk of N GB holds N GB of these, "
               "one of N TB 1000 x N GB; TB = 10^12 bytes, TiB = 1024^4 bytes" +
               rates;
    }
    return volumes +
           "capacity as disk makers count it: a disk of N TB holds N x 10^12 bytes, one of N GB "
           "N x 10^9 bytes (a 4 TB disk is 3725.29 GB, 3.64 TiB); TB = 10^12 bytes, "
           "TiB = 1024^4 bytes" +
           rates;
}

// The checks run in order: readable, not negative, not zero, at least 1 GB, at most kMaxDiskTB. An
// empty string means no fault. For example, "-0" reads as -0.0, which is not below 0.0, so it
// reaches the zero check; "0.5 GB" gives "must be at least 1 GB, not 0.5 GB", while "0.5 TB" (500
// GB) passes.
std::string DiskSizeFault(std::string_view disk) {
    const std::optional<Size> size = Parse(disk);
    if (!size) {
        return "must be a size such as \"4 TB\" or \"500 GB\" (up to 100 TB), or a whole number "
               "of GB, not " +
               Quoted(disk);
    }
    if (size->number < 0.0) {
        return "must not be negative: " + std::string(disk);
    }
    const double gigabytes = GigabytesOf(*size);
    if (gigabytes == 0.0) {
        return "must be more than 0 GB";
    }
    if (gigabytes < 1.0) {
        return "must be at least 1 GB, not " + DiskSizeText(disk);
    }
    // The test is strict, so exactly kMaxDiskTB TB passes.
    if (gigabytes > kMaxDiskTB * 1000.0) {
        return "must be at most " + Shortest(kMaxDiskTB) + " TB, not " + DiskSizeText(disk);
    }
    return {};
}

// Callers get 0 bytes for any text DiskSizeFault rejects, so 0 stands for an invalid disk.
std::uint64_t DiskBytes(std::string_view disk, CapacityRule rule) {
    const std::optional<Size> size = Parse(disk);
    if (!size || !DiskSizeFault(disk).empty()) {
        return 0;
    }
    // Under Window, a known label is read first. Then bare digits are read as typed text. Only a
    // non-label "N GB" or "N TB" falls through to N GB times kBytesPerGB.
    if (rule == CapacityRule::Window) {
        // The window's own reading of its labels and of typed digits.
        if (const std::uint64_t kb = core_calls::LabelCapacityKB(disk); kb != 0) {
            return kb * kBytesPerKB;
        }
        if (size->unit == Unit::Digits) {
            return core_calls::TypedCapacityKB(disk) * kBytesPerKB;
        }
        return Rounded(GigabytesOf(*size) * static_cast<double>(kBytesPerGB));
    }
    // Under disk-makers, every size becomes GB times kBytesPerMakersGB; "4 TB" is 4000 of them.
    return Rounded(GigabytesOf(*size) * static_cast<double>(kBytesPerMakersGB));
}

std::string DiskSizeText(std::string_view disk) {
    const std::optional<Size> size = Parse(disk);
    if (!size) {
        return std::string(disk);
    }
    return Shortest(size->number) + (size->unit == Unit::TB ? " TB" : " GB");
}

// Under Window, the list is the core's own labels; otherwise it is the fixed list of sold sizes
// from 1 to 24 TB.
const std::vector<std::string>& DiskSizes(CapacityRule rule) {
    static const std::vector<std::string> sold = {"1 TB",  "2 TB",  "3 TB",  "4 TB",  "6 TB",
                                                  "8 TB",  "10 TB", "12 TB", "14 TB", "16 TB",
                                                  "18 TB", "20 TB", "22 TB", "24 TB"};
    return rule == CapacityRule::Window ? core_calls::DiskLabels() : sold;
}

// An explicit value, even 0, wins. Only an unset reserve takes the rule's default: 0 under Window,
// kDefaultReservePercent otherwise.
double ReservePercent(const Storage& storage, CapacityRule rule) {
    return storage.reservePercent.value_or(rule == CapacityRule::Window ? 0.0
                                                                        : kDefaultReservePercent);
}

double ReserveGB(const Storage& storage, CapacityRule rule) {
    return storage.reserveGB.value_or(rule == CapacityRule::Window ? 0.0 : kDefaultReserveGB);
}

// This is true only for one plain disk: Single layout, one disk in one group, no hot spares.
bool SingleDisk(const Storage& storage) {
    return storage.layout == ArrayLayout::Single && storage.disks == 1 && storage.groups == 1 &&
           storage.hotSpares == 0;
}

// Hot spares fill bays but not groups: 2 groups of 4 disks plus 1 spare is 9 bays.
int BaysOf(const Storage& storage) {
    return storage.groups * storage.disks + storage.hotSpares;
}

// For groups 2, disks 4, disk "4tb" and one spare, this gives "2 groups of 4 x 4 TB, " then the
// layout title, then ", and 1 hot spare"; a single group drops the "groups of" prefix.
std::string ArrayText(const Storage& storage) {
    std::string text =
        storage.groups == 1 ? std::string() : std::to_string(storage.groups) + " groups of ";
    text += std::to_string(storage.disks) + " x " + DiskSizeText(storage.disk) + ", " +
            std::string(LayoutTitle(storage.layout));
    if (storage.hotSpares > 0) {
        text += ", and " + std::to_string(storage.hotSpares) +
                (storage.hotSpares == 1 ? " hot spare" : " hot spares");
    }
    return text;
}

// diskBytes and bays are always filled. If there is no group, the layout cannot take this many
// disks, or the bays exceed kMaxDisks, every other figure keeps ArrayCapacity's default.
ArrayCapacity CapacityOf(const Storage& storage, CapacityRule rule) {
    ArrayCapacity capacity;
    capacity.diskBytes = DiskBytes(storage.disk, rule);
    capacity.bays = BaysOf(storage);
    if (storage.groups < 1 || !LayoutPossible(storage.layout, storage.disks) ||
        capacity.bays > kMaxDisks) {
        return capacity;
    }
    const auto groups = static_cast<std::uint64_t>(storage.groups);
    // Raw counts every disk of every group; usable counts only DataDisks per group. Spares add to
    // neither.
    capacity.rawBytes = groups * static_cast<std::uint64_t>(storage.disks) * capacity.diskBytes;
    capacity.usableBytes = groups *
                           static_cast<std::uint64_t>(DataDisks(storage.layout, storage.disks)) *
                           capacity.diskBytes;
    // The reserve is a percentage of usable bytes plus a fixed number of GB, and those GB are
    // converted with kBytesPerGB under either rule.
    const double reserve =
        static_cast<double>(capacity.usableBytes) * ReservePercent(storage, rule) / 100.0 +
        ReserveGB(storage, rule) * static_cast<double>(kBytesPerGB);
    // The clamp keeps the subtraction from wrapping: with 100 GB usable and 150 GB of reserve, the
    // reserve becomes 100 GB and recordable 0.
    capacity.reserveBytes = std::min(capacity.usableBytes, Rounded(reserve));
    capacity.recordableBytes = capacity.usableBytes - capacity.reserveBytes;
    return capacity;
}

// Byte counts convert to the makers' TB here, and to TiB in TiBOf below.
double TBOf(std::uint64_t bytes) {
    return static_cast<double>(bytes) / static_cast<double>(kBytesPerMakersTB);
}

double TiBOf(std::uint64_t bytes) {
    return static_cast<double>(bytes) / static_cast<double>(kBytesPerTiB);
}

} // namespace nvr::plan
