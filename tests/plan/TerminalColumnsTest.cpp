// SPDX-License-Identifier: MIT
// The columns a name takes in a terminal, each row counted by hand from Unicode's East Asian widths
// (W and F take two columns, Mn none, everything else one).

#include "plan/TerminalColumns.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Width {
    const char* name;
    std::string text;
    std::size_t columns;
};

void PrintTo(const Width& width, std::ostream* out) {
    *out << width.name;
}

class TerminalColumnsOf : public testing::TestWithParam<Width> {};

TEST_P(TerminalColumnsOf, TheText) {
    EXPECT_EQ(nvr::plan::TerminalColumns(GetParam().text), GetParam().columns) << GetParam().text;
}

const Width kWidths[] = {
    {"Empty", "", 0},
    {"Latin", "Gate", 4},
    {"LatinOfTwoBytes", "T\u00fcr", 3},
    // 仓库: two CJK ideographs, W.
    {"Chinese", "\u4ed3\u5e93", 4},
    // カメラ: three full-width katakana, W.
    {"JapaneseKatakana", "\u30ab\u30e1\u30e9", 6},
    // ｶﾒﾗ: the same word in half-width katakana, H.
    {"JapaneseHalfWidthKatakana", "\uff76\uff92\uff97", 3},
    // 倉庫の入口: kanji and hiragana.
    {"JapaneseKanjiAndHiragana", "\u5009\u5eab\u306e\u5165\u53e3", 10},
    // 현관: two precomposed Hangul syllables, W.
    {"Korean", "\ud604\uad00", 4},
    // Cafe and a combining acute accent (Mn): the accent sits on the e.
    {"CombiningAccent", "Cafe\u0301", 4},
    {"TwoCombiningMarks", "a\u0308\u0301b", 2},
    // 📷 and 🎥: emoji of the W class.
    {"Emoji", "\U0001f4f7", 2},
    {"EmojiBesideLatin", "Door \U0001f3a5", 7},
    // ＡＢ: full-width Latin capitals, F.
    {"FullWidthLatin", "\uff21\uff22", 4},
    {"ZeroWidthSpace", "a\u200bb", 2},
    {"MixedScripts", "Gate \u4ed3 \uff76 \ud604", 12},
    // A control character cannot be printed, yet a terminal shows it in a column; NUL takes none.
    {"Tab", "a\tb", 3},
    {"Delete",
     "a\x7f"
     "b",
     3},
    {"Nul", std::string("a\0b", 3), 2},
    {"NulBesideChinese", std::string("\0\u4ed3", 4), 2},
    {"ByteThatIsNoUtf8", std::string("a\xff") + "b", 3},
    {"CutSequence", std::string("ab\xe4\xbb"), 4},
};

INSTANTIATE_TEST_SUITE_P(TerminalColumns, TerminalColumnsOf, testing::ValuesIn(kWidths),
                         [](const testing::TestParamInfo<Width>& row) { return row.param.name; });

} // namespace
