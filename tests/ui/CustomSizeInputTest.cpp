// SPDX-License-Identifier: MIT
// Whatever is typed as a custom disk size, CALCULATE reads the leading whole number of its first
// 511 characters, shows the size it used as that many GB (0 GB for no number and for a negative
// one) with the full-record time of that size, and changes nothing but the result fields.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ui/CalculatorDriver.h"
#include "tests/ui/ExpectedResults.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

struct CustomInput {
    std::string name;
    QString typed;
    QString diskSize; // field 2200
    QString hours;
    QString days;
};

const QString kNoTime = " 0.00 Hour";
const QString kNoDays = " 0.00 Day";
const QString kFloppy = QString::fromUtf8("\xF0\x9F\x92\xBE"); // U+1F4BE, a surrogate pair

QString Repeated(const char* text, int times) {
    return QString::fromLatin1(text).repeated(times);
}

// Start-up rows (33975 MB per hour) throughout.
const std::vector<CustomInput>& Inputs() {
    static const std::vector<CustomInput> inputs = {
        {"PlainNumber", "500", "500 GB", "15.07 Hour", " 0.63 Day"},
        {"ThousandsSeparator", "1,000", "1 GB", " 0.03 Hour", " 0.00 Day"},
        {"UnitTyped", "750GB", "750 GB", "22.60 Hour", " 0.94 Day"},
        {"LeadingZeros", "0012", "12 GB", " 0.36 Hour", " 0.02 Day"},
        {"TabAndBlank", "\t 42", "42 GB", " 1.27 Hour", " 0.05 Day"},
        {"NegativeZero", "-0", "0 GB", kNoTime, kNoDays},
        {"OneOverInt32", "2147483648", "2147483647 GB", "64724746.27 Hour", "2696864.43 Day"},
        // The number starts only after the 511 characters that are read: none is used.
        {"NumberBeyondTheCut", Repeated(" ", 511) + "500", "0 GB", kNoTime, kNoDays},
        {"Letters", "abc", "0 GB", kNoTime, kNoDays},
        {"Empty", "", "0 GB", kNoTime, kNoDays},
        {"DecimalPointAlone", ".", "0 GB", kNoTime, kNoDays},
        {"DecimalFraction", "12.9", "12 GB", " 0.36 Hour", " 0.02 Day"},
        {"LeadingBlanks", "   250", "250 GB", " 7.53 Hour", " 0.31 Day"},
        {"TrailingLetters", "750abc", "750 GB", "22.60 Hour", " 0.94 Day"},
        {"PlusSign", "+750", "750 GB", "22.60 Hour", " 0.94 Day"},
        {"HugeNumberClamped", "99999999999", "2147483647 GB", "64724746.27 Hour", "2696864.43 Day"},
        {"Negative", "-5", "0 GB", kNoTime, kNoDays},
        {"NegativeHuge", "-99999999999", "0 GB", kNoTime, kNoDays},
        {"Over511Characters", "750" + Repeated("x", 2197), "750 GB", "22.60 Hour", " 0.94 Day"},
        {"Over511Digits", Repeated("1", 2200), "2147483647 GB", "64724746.27 Hour",
         "2696864.43 Day"},
        {"ChineseNumerals", QString::fromUtf8("\xE4\xBA\x94\xE7\x99\xBE"), "0 GB", kNoTime,
         kNoDays},
        {"ArabicIndicDigits", QString::fromUtf8("\xD9\xA5\xD9\xA0\xD9\xA0"), "0 GB", kNoTime,
         kNoDays},
        {"FullWidthDigits", QString::fromUtf8("\xEF\xBC\x95\xEF\xBC\x90\xEF\xBC\x90"), "0 GB",
         kNoTime, kNoDays},
        {"Emoji", kFloppy, "0 GB", kNoTime, kNoDays},
        {"NumberThenEmoji", "500" + kFloppy, "500 GB", "15.07 Hour", " 0.63 Day"},
        // 511 UTF-16 units end exactly after the pair: it is kept whole.
        {"EmojiEndingAtTheCut", "500" + Repeated("x", 506) + kFloppy + "tail", "500 GB",
         "15.07 Hour", " 0.63 Day"},
        // The 511th unit is the first half of a pair: the whole pair is left out, never half.
        {"EmojiAcrossTheCut", "500" + Repeated("x", 507) + kFloppy + "tail", "500 GB", "15.07 Hour",
         " 0.63 Day"},
    };
    return inputs;
}

class CustomSizeInputTest : public testing::TestWithParam<std::size_t> {};

TEST_P(CustomSizeInputTest, ShowsTheTypedTextAndTheTimeOfItsLeadingNumber) {
    const CustomInput& input = Inputs()[GetParam()];
    CalculatorDriver window;
    window.Click(ControlId::DiskCustom);
    window.TypeCustomSize(input.typed);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const std::vector<std::string> otherControls = window.OtherControls();

    window.PressCalculate(CalculatorDriver::Press::Mouse);

    EXPECT_EQ(window.Read(), expected::WithReport(expected::StartUpRows(), "33975.00", "796.29",
                                                  input.diskSize, input.hours, input.days));
    // The field itself keeps all that was typed.
    EXPECT_EQ(window.OtherControls(), otherControls);
}

INSTANTIATE_TEST_SUITE_P(Inputs, CustomSizeInputTest,
                         testing::Range<std::size_t>(0, Inputs().size()),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                             return Inputs()[row.param].name;
                         });

} // namespace
