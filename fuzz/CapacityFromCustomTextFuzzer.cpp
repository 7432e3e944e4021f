// SPDX-License-Identifier: MIT
// Property: the capacity of a typed size is the leading integer of the text, as the C library
// reads it, clamped to 32 bits, 0 when negative, times the KB of one GB.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <limits>
#include <string>

#include "core/Storage.h"
#include "fuzz/FuzzInput.h"

namespace {

using namespace nvr::core;

std::int64_t Clamped32(long long value) {
    return std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
}

// Reads the number a second way: the text up to its first character outside ASCII, narrowed and
// handed to strtoll. No character outside ASCII can be white space, a sign or a digit to
// wcstol in the C locale, so the cut loses nothing the reading could have used.
std::int64_t ReferenceGigabytes(const std::wstring& text) {
    std::string ascii;
    for (const wchar_t c : text) {
        if (c <= 0 || c >= 0x80) {
            break;
        }
        ascii.push_back(static_cast<char>(c));
    }
    return Clamped32(std::strtoll(ascii.c_str(), nullptr, 10));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = WideTextFromBytes(data, size);
    const DiskCapacityKB capacity = CapacityFromCustomText(text);

    const std::int64_t gigabytes = ReferenceGigabytes(text);
    // The C library's own wide reading, in the C locale the fuzzer runs in, must agree as well.
    if (Clamped32(std::wcstol(text.c_str(), nullptr, 10)) != gigabytes) {
        PropertyFailed("wcstol and strtoll read \"" + Escaped(text) + "\" differently");
    }
    const DiskCapacityKB expected =
        gigabytes <= 0 ? 0 : static_cast<DiskCapacityKB>(gigabytes) * 1048576u;
    if (capacity != expected) {
        PropertyFailed("CapacityFromCustomText(\"" + Escaped(text) + "\") gave " +
                       std::to_string(capacity) + ", expected " + std::to_string(expected));
    }
    return 0;
}
