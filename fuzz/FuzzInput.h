// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Turns fuzz input bytes into the wide text a user could put into the window. The bytes are read
// as UTF-8 where they form it; any other byte stands for the character of the same value, so
// stray bytes still give Latin-1 characters such as U+00A0 or U+00B2. An input that starts with
// 0xFF, a byte UTF-8 never uses, is raw 32-bit code units instead: surrogates, values beyond
// U+10FFFF and negative wchar_t, which no keyboard produces but nothing rules out.
inline std::wstring WideTextFromBytes(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    if (size > 0 && data[0] == 0xFF) {
        for (std::size_t pos = 1; pos + 4 <= size; pos += 4) {
            const std::uint32_t unit =
                std::uint32_t{data[pos]} | std::uint32_t{data[pos + 1]} << 8 |
                std::uint32_t{data[pos + 2]} << 16 | std::uint32_t{data[pos + 3]} << 24;
            text.push_back(static_cast<wchar_t>(unit));
        }
        return text;
    }
    std::size_t pos = 0;
    while (pos < size) {
        const std::uint8_t lead = data[pos];
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead >= 0xC0 && lead < 0xE0) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            code = lead & 0x07u;
        }
        bool valid = length > 0 && pos + length <= size;
        for (std::size_t i = 1; valid && i < length; ++i) {
            valid = (data[pos + i] & 0xC0u) == 0x80u;
            code = code << 6 | (data[pos + i] & 0x3Fu);
        }
        if (valid) {
            text.push_back(static_cast<wchar_t>(code));
            pos += length;
        } else {
            text.push_back(static_cast<wchar_t>(lead));
            ++pos;
        }
    }
    return text;
}

// Printable form of a wide text for a failure message: \x escapes for all but printable ASCII.
inline std::string Escaped(const std::wstring& text) {
    std::string out;
    for (const wchar_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != L'\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "\\x{%X}",
                          static_cast<unsigned>(static_cast<std::uint32_t>(c)));
            out += buffer;
        }
    }
    return out;
}

// A broken property: says which, so the crash file libFuzzer keeps comes with a reason.
[[noreturn]] inline void PropertyFailed(const std::string& what) {
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::abort();
}
