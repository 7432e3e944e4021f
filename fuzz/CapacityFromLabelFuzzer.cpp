// SPDX-License-Identifier: MIT
// Property: a text has a capacity exactly when it is one of the disk-size list's thirteen labels,
// and a label's capacity is the size it names.
#include <array>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>

#include "core/Storage.h"
#include "fuzz/FuzzInput.h"

namespace {

using namespace nvr::core;

constexpr std::array<std::wstring_view, 13> kLabels = {
    L"160 GB", L"250 GB", L"320 GB", L"500 GB", L"750 GB", L"1 TB",  L"1.5 TB",
    L"2 TB",   L"3 TB",   L"4 TB",   L"6 TB",   L"8 TB",   L"10 TB",
};

// Reads the label as a person would: a number, a blank and a unit, where a TB is 1000 GB.
DiskCapacityKB NamedCapacity(std::wstring_view label) {
    const std::wstring text(label);
    wchar_t* unit = nullptr;
    const double number = std::wcstod(text.c_str(), &unit);
    const double gigabytes = std::wstring_view(unit) == L" TB" ? number * 1000.0 : number;
    return static_cast<DiskCapacityKB>(std::llround(gigabytes)) * 1048576u;
}

bool IsLabel(std::wstring_view text) {
    for (const std::wstring_view label : kLabels) {
        if (text == label) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = WideTextFromBytes(data, size);
    const DiskCapacityKB capacity = CapacityFromLabel(text);

    const DiskCapacityKB expected = IsLabel(text) ? NamedCapacity(text) : 0;
    if (capacity != expected) {
        PropertyFailed("CapacityFromLabel(\"" + Escaped(text) + "\") gave " +
                       std::to_string(capacity) + ", expected " + std::to_string(expected));
    }
    return 0;
}
