// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace nvr::plan {

// The columns a UTF-8 text takes in a terminal, as Unicode's East Asian widths give them: two for
// a wide or full-width letter (Chinese, Japanese kana and kanji, Korean, full-width Latin) and for
// an emoji, none for a combining mark, one for any other character and for each byte that is not
// UTF-8.
std::size_t TerminalColumns(std::string_view text);

} // namespace nvr::plan
