// SPDX-License-Identifier: MIT
// Names from a plan file are text, whatever they hold: in the CSV a name a spreadsheet would take
// for a formula is kept as text, and the text table shows control characters as \xNN instead of
// passing them to the terminal, where they would forge lines or set the window's title.

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/EstimateCommand.h"

namespace {

using nvr::estimate::RunEstimate;

struct NameCase {
    std::string name;
    std::string given;    // the recorder's and its one camera's name in the plan
    std::string expected; // the CSV cell, or the text the table shows
};

// A report of one recorder of four channels and one camera, both named `name`.
std::string Report(const std::string& name, const std::string& format) {
    const nlohmann::json plan = {
        {"version", 1},
        {"recorders", {{{"name", name}, {"channels", 4}, {"cameras", {{{"name", name}}}}}}}};
    std::istringstream in(plan.dump());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunEstimate({"--format", format, "-"}, in, out, err), 0) << err.str();
    return out.str();
}

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

std::string NameOf(const testing::TestParamInfo<NameCase>& row) {
    return row.param.name;
}

// A cell that begins with =, +, -, @, a tab or a carriage return is a formula to a spreadsheet;
// a single quote before it makes it text. The cell is quoted as RFC 4180 asks, its quotes doubled.
const std::vector<NameCase>& CsvCases() {
    static const std::vector<NameCase> cases = {
        {"Formula", R"c(=HYPERLINK("http://x","y"))c", R"c("'=HYPERLINK(""http://x"",""y"")")c"},
        {"Plus", "+1+1", R"("'+1+1")"},
        {"Minus", "-2+3", R"("'-2+3")"},
        {"At", "@SUM(1)", R"c("'@SUM(1)")c"},
        {"Tab", "\t=1", "\"'\t=1\""},
        {"CarriageReturn", "\r=1", "\"'\r=1\""},
        {"EqualsInside", "Gate=North", R"("Gate=North")"},
        {"Plain", "Door", R"("Door")"},
        {"QuoteFirst", "'=1", R"("'=1")"},
        {"QuotesInside", R"(Gate "North")", R"("Gate ""North""")"},
        {"QuoteLast", R"(Door")", R"("Door""")"},
        {"CommaAndLineBreak", "Door, west\nside", "\"Door, west\nside\""},
    };
    return cases;
}

class CsvName : public testing::TestWithParam<NameCase> {};

TEST_P(CsvName, IsTextToASpreadsheet) {
    const NameCase& c = GetParam();
    const std::string csv = Report(c.given, "csv");
    const std::string row = "\r\ncamera,1," + c.expected + ",1," + c.expected + ",yes,";
    EXPECT_NE(csv.find(row), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nrecorder,1," + c.expected + ","), std::string::npos) << csv;
}

INSTANTIATE_TEST_SUITE_P(Names, CsvName, testing::ValuesIn(CsvCases()), NameOf);

// Control characters (C0, DEL and C1) are shown byte by byte as \xNN in lower-case hex; every
// other character, a backslash too, is shown as it is.
const std::vector<NameCase>& TextCases() {
    static const std::vector<NameCase> cases = {
        {"TitleEscape",
         "\x1b]0;owned\x07"
         "Door",
         R"(\x1b]0;owned\x07Door)"},
        {"CarriageReturn", "Shop\rForged", R"(Shop\x0dForged)"},
        {"LineBreak", "two\nlines", R"(two\x0alines)"},
        {"Delete", "a\x7f", R"(a\x7f)"},
        {"ControlSequenceIntroducerC1",
         "\xc2\x9b"
         "2J",
         R"(\xc2\x9b2J)"},
        {"Accented", "Caf\xc3\xa9 Nord", "Caf\xc3\xa9 Nord"},
        {"NoBreakSpace",
         "A\xc2\xa0"
         "B",
         "A\xc2\xa0"
         "B"},
        {"Backslash", R"(C:\x1b)", R"(C:\x1b)"},
    };
    return cases;
}

class TextName : public testing::TestWithParam<NameCase> {};

TEST_P(TextName, ShowsControlCharactersVisibly) {
    const NameCase& c = GetParam();
    const std::string text = Report(c.given, "text");
    EXPECT_EQ(text.rfind(c.expected + ": 4 channels, ", 0), 0u) << text;
    EXPECT_NE(text.find("\n  " + c.expected + "  "), std::string::npos) << text;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7f)) << "byte " << int(byte);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, TextName, testing::ValuesIn(TextCases()), NameOf);

} // namespace
