// SPDX-License-Identifier: MIT
// Properties of the window's number texts for any double: the text is "%5.2f" of the value in
// the C locale, except that an exact half rounds away from zero; read back it lies within half a
// hundredth of the value; the Hour and Day texts are the same number with their word. The
// fixed-decimal texts it is made with, rounded to even, are the library's std::to_chars texts.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "core/FixedDecimal.h"
#include "core/NumberText.h"
#include "fuzz/FuzzInput.h"

namespace {

using namespace nvr::core;

// The first byte picks how the next eight become the value: raw bits reach every double,
// eighths hit exact halves (and quarters and wholes) all the time, and thousandths give the
// near-halves such as 1.005 that are not exact and must round as printf rounds them.
double ValueFromBytes(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    if (size > 1) {
        std::memcpy(&bits, data + 1, std::min<std::size_t>(size - 1, sizeof bits));
    }
    const int mode = size > 0 ? data[0] % 3 : 0;
    // Below 2^50 every eighth and every integer is exact in a double.
    const auto scaled = static_cast<std::int64_t>(bits) % (std::int64_t{1} << 50);
    switch (mode) {
    case 1:
        return static_cast<double>(scaled) / 8.0;
    case 2:
        return static_cast<double>(scaled) / 1000.0;
    default: {
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    }
}

std::string Printf(const char* format, double value) {
    std::vector<char> buffer(1600); // the exact expansion of any double fits
    const int length = std::snprintf(buffer.data(), buffer.size(), format, value);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// Whether the exact decimal expansion of the value ends in a 5 at the third decimal.
bool IsExactHalf(double value) {
    const std::string exact = Printf("%.1074f", value);
    const std::size_t third = exact.find('.') + 3;
    return exact[third] == '5' && exact.find_first_not_of('0', third + 1) == std::string::npos;
}

// An exact half is an odd number of eighths below 2^50, so whole hundredths can be counted in an
// integer: m/8 is 12.5 m hundredths, which moves half a hundredth away from zero to a whole one.
std::string HalfRoundedAwayFromZero(double value) {
    const std::int64_t eighths = std::llround(value * 8.0);
    const std::int64_t hundredths = (25 * eighths + (eighths > 0 ? 1 : -1)) / 2;
    const std::uint64_t magnitude =
        static_cast<std::uint64_t>(hundredths < 0 ? -hundredths : hundredths);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", hundredths < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    return buffer;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks only to fill five characters, then an optional minus, digits, a point and two digits.
bool IsWellFormed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (text.size() < 5 || start == std::string::npos || (start > 0 && text.size() != 5)) {
        return false;
    }
    std::size_t pos = start + (text[start] == '-' ? 1 : 0);
    const std::size_t point = text.find('.', pos);
    if (point == std::string::npos || point == pos || text.size() != point + 3) {
        return false;
    }
    for (; pos < text.size(); ++pos) {
        if (pos != point && !IsDigit(text[pos])) {
            return false;
        }
    }
    return true;
}

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (const wchar_t c : text) {
        if (c <= 0 || c >= 0x80) {
            PropertyFailed("character outside ASCII in \"" + Escaped(text) + "\"");
        }
        narrow.push_back(static_cast<char>(c));
    }
    return narrow;
}

// The fast text and the library's of the value with these decimals must be the same.
void CheckFixedAgainstLibrary(double value, int decimals, const std::string& shown) {
    std::array<char, 400> fast{};
    std::array<char, 400> library{};
    const auto fastEnd =
        FixedChars(fast.data(), fast.data() + fast.size(), value, decimals, Tie::ToEven);
    const auto libraryEnd = std::to_chars(library.data(), library.data() + library.size(), value,
                                          std::chars_format::fixed, decimals);
    const std::string fastText(fast.data(), fastEnd.ec == std::errc() ? fastEnd.ptr : fast.data());
    const std::string libraryText(library.data(),
                                  libraryEnd.ec == std::errc() ? libraryEnd.ptr : library.data());
    if (fastText != libraryText || fastText.empty()) {
        PropertyFailed(shown + " to " + std::to_string(decimals) + " decimals gave \"" + fastText +
                       "\", the library \"" + libraryText + "\"");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const double value = ValueFromBytes(data, size);
    const std::wstring wide = FormatNumber(value);
    const std::string text = Narrow(wide);
    const std::string shown = Printf("%.17g", value);

    for (const int decimals : {2, 3}) {
        CheckFixedAgainstLibrary(value, decimals, shown);
    }

    if (FormatHours(value) != wide + L" Hour" || FormatDays(value) != wide + L" Day") {
        PropertyFailed("Hour or Day text of " + shown + " is not the number text and its word");
    }
    // Not finite: no figure of the program comes near, but the text still must be printf's.
    if (!std::isfinite(value)) {
        if (text != Printf("%5.2f", value)) {
            PropertyFailed(shown + " gave \"" + text + "\"");
        }
        return 0;
    }
    if (!IsWellFormed(text)) {
        PropertyFailed(shown + " gave the malformed \"" + text + "\"");
    }
    const std::string number = text.substr(text.find_first_not_of(' '));
    const std::string expected =
        IsExactHalf(value) ? HalfRoundedAwayFromZero(value) : Printf("%.2f", value);
    if (number != expected) {
        PropertyFailed(shown + " gave \"" + text + "\", expected \"" + expected + "\"");
    }
    // Read back, allowing for the rounding of the reading itself.
    const double readBack = std::strtod(number.c_str(), nullptr);
    const double ulp = std::nextafter(std::fabs(value), INFINITY) - std::fabs(value);
    if (std::fabs(readBack - value) > 0.005 + 2.0 * ulp) {
        PropertyFailed(shown + " gave \"" + text + "\", which reads back as " +
                       Printf("%.17g", readBack));
    }
    return 0;
}
