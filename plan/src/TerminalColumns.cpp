// SPDX-License-Identifier: MIT
#include "plan/TerminalColumns.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <locale.h>
#include <wchar.h>

#include "plan/Rules.h"

namespace nvr::plan {

namespace {

// glibc's C.UTF-8 locale carries every character's width, made from Unicode's EastAsianWidth
// data; it comes with the C library itself, whatever locales the machine has generated. Made
// once and kept for the program's life.
locale_t Utf8Locale() {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return utf8;
}

// The thread's locale set to `locale` while it lives, as wcwidth and mbrtowc read only the
// thread's locale; other threads and the program's own locale are untouched.
class ThreadLocale {
public:
    explicit ThreadLocale(locale_t locale) : m_previous(uselocale(locale)) {}
    ~ThreadLocale() { uselocale(m_previous); }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    locale_t m_previous;
};

} // namespace

std::size_t TerminalColumns(std::string_view text) {
    // ASCII alone, which nearly every report's cells are: a column a byte, none for NUL, as the
    // widths below give them, without a look at the locale.
    // Every byte's bits together and the NULs counted in one pass with no early end, so a loop
    // of words.
    std::uint8_t bits = 0;
    std::size_t nuls = 0;
    for (const char byte : text) {
        bits = static_cast<std::uint8_t>(bits | static_cast<std::uint8_t>(byte));
        nuls += byte == '\0' ? 1U : 0U;
    }
    if (bits < 0x80) {
        return text.size() - nuls;
    }
    const locale_t utf8 = Utf8Locale();
    if (utf8 == locale_t{}) {
        return CharacterCount(text); // no widths known: one column a character
    }
    const ThreadLocale during(utf8);
    std::size_t columns = 0;
    std::mbstate_t state{};
    while (!text.empty()) {
        wchar_t character = 0;
        const std::size_t length = std::mbrtowc(&character, text.data(), text.size(), &state);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
            // Not UTF-8, or cut short: the byte alone, as one column, and a fresh start after it.
            state = std::mbstate_t{};
            ++columns;
            text.remove_prefix(1);
            continue;
        }
        // wcwidth is -1 for a character it cannot print (a control, one not yet assigned),
        // which a terminal still shows in one column.
        const int width = wcwidth(character);
        columns += width < 0 ? 1U : static_cast<std::size_t>(width);
        text.remove_prefix(length == 0 ? 1 : length); // 0: the NUL character, one byte
    }
    return columns;
}

} // namespace nvr::plan
