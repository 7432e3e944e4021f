// SPDX-License-Identifier: MIT
#pragma once

#include <sstream>
#include <string>
#include <string_view>

// A wide text as a failing row names it: ASCII as it is, anything else as \\u{hex}.
inline std::string Shown(std::wstring_view text) {
    std::ostringstream out;
    out << '"';
    for (const wchar_t c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out << static_cast<char>(c);
        } else {
            out << "\\u{" << std::hex << static_cast<unsigned long>(c) << std::dec << '}';
        }
    }
    out << '"';
    return out.str();
}
