// SPDX-License-Identifier: MIT
// Reading a control's text cut to a length, as a fixed text buffer does.

#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "window/WindowCtl.h"

using namespace nvr::window;

namespace {

const QString kPair = QString::fromUtf8("\xF0\x9F\x92\xBE"); // U+1F4BE: two UTF-16 units

struct TextCut {
    std::string name;
    QString text;
    int maxLength;
    QString expected;
};

const std::vector<TextCut>& Cuts() {
    static const std::vector<TextCut> cuts = {
        {"ShorterTextWhole", "500", 511, "500"},
        {"ExactLengthWhole", "12345", 5, "12345"},
        {"LongerTextCut", "1234567", 5, "12345"},
        {"ZeroGivesEmpty", "500", 0, ""},
        {"NegativeGivesEmpty", "500", -1, ""},
        {"PairEndingAtTheCutKept", "ab" + kPair + "c", 4, "ab" + kPair},
        {"PairAcrossTheCutLeftOut", "abc" + kPair, 4, "abc"},
        {"PairAloneAcrossTheCut", kPair, 1, ""},
    };
    return cuts;
}

class WindowCtlText : public testing::TestWithParam<std::size_t> {};

TEST_P(WindowCtlText, CutsToTheLengthWithoutSplittingAPair) {
    const TextCut& cut = Cuts()[GetParam()];
    QLineEdit edit;
    edit.setMaxLength(32767);
    edit.setText(cut.text);
    WindowCtl control;
    control.Attach(&edit, 1041);

    EXPECT_EQ(control.Text(cut.maxLength), cut.expected);
    EXPECT_EQ(edit.text(), cut.text) << "reading changed the control";
}

INSTANTIATE_TEST_SUITE_P(Cuts, WindowCtlText, testing::Range<std::size_t>(0, Cuts().size()),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                             return Cuts()[row.param].name;
                         });

TEST(WindowCtlTextOfAList, IsTheSelectedEntryCut) {
    QComboBox list;
    list.addItems({"30", "a much longer entry than the length read"});
    WindowCtl control;
    control.Attach(&list, 1200);

    list.setCurrentIndex(1);
    EXPECT_EQ(control.Text(6), "a much");
    list.setCurrentIndex(-1);
    EXPECT_EQ(control.Text(39), "");
}

TEST(WindowCtlTextDetached, IsEmpty) {
    const WindowCtl control;
    EXPECT_EQ(control.Text(511), "");
}

} // namespace
