// SPDX-License-Identifier: MIT
// The CALCULATE button end to end: the grid and the disk size set up with clicks and list choices,
// the button pressed with the mouse and with Space, every result text read from the window.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ui/CRPCDlgTestAccess.h"
#include "tests/ui/CalculatorDriver.h"
#include "tests/ui/ExpectedResults.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

using Press = CalculatorDriver::Press;
using Results = CalculatorDriver::Results;
using namespace expected;

// A result-changing step must not change what is shown until the next Calculate.
void ExpectResultsKept(CalculatorDriver& window, const std::function<void()>& step) {
    const Results before = window.Read();
    step();
    EXPECT_EQ(window.Read(), before);
}

// Row 0 at the smallest rate the tables have, 1024 kbit/s.
void ChooseLowestAt640x352And15(CalculatorDriver& window) {
    window.Choose(ControlId::ResolutionList, "640x352");
    window.Choose(ControlId::QualityList, "Lowest");
    window.Choose(ControlId::FrameRateList, "15");
}

struct Scenario {
    std::string name;
    // What the user does before the last press of CALCULATE; it may press it itself too.
    std::function<void(CalculatorDriver&, Press)> steps;
    Results expected;
};

const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> scenarios = {
        {"StartUp", [](CalculatorDriver&, Press) {}, StartUpResults()},
        {"OneRowSwitchedOffAfterAFirstRun",
         [](CalculatorDriver& window, Press how) {
             window.PressCalculate(how);
             window.Click(ControlId::EnableBox + 3);
         },
         // The switched-off row's hidden fields keep the first run's texts.
         WithReport(WithRow(StartUpRows(), 3, "4246.88", "99.54", false), "29728.13", "696.75",
                    "2 TB", "68.89 Hour", " 2.87 Day")},
        {"SixteenChannels",
         [](CalculatorDriver& window, Press) { window.Click(ControlId::SixteenChannels); },
         WithReport(Rows(16, "2752.73", "64.52"), "44043.75", "1032.28", "2 TB", "46.50 Hour",
                    " 1.94 Day")},
        {"LowestAt640x352And15WithAudio",
         [](CalculatorDriver& window, Press) { ChooseLowestAt640x352And15(window); },
         WithReport(WithRow(StartUpRows(), 0, "478.13", "11.21"), "30206.25", "707.96", "2 TB",
                    "67.80 Hour", " 2.83 Day")},
        {"LowestAt640x352And15WithoutAudio",
         [](CalculatorDriver& window, Press) {
             ChooseLowestAt640x352And15(window);
             window.Choose(ControlId::AudioList, "OFF");
         },
         WithReport(WithRow(StartUpRows(), 0, "450.00", "10.55"), "30178.13", "707.30", "2 TB",
                    "67.86 Hour", " 2.83 Day")},
        // In the short list "1" stands at position 6, the position of 3 frames per second, which
        // 1280x720 does not support: the entry's text must name the rate.
        {"FrameRateTakenFromTheEntryText",
         [](CalculatorDriver& window, Press) {
             window.Choose(ControlId::ResolutionList, "1280x720");
             window.Choose(ControlId::FrameRateList, "1");
         },
         WithReport(WithRow(StartUpRows(), 0, "555.47", "13.02"), "30283.59", "709.77", "2 TB",
                    "67.63 Hour", " 2.82 Day")},
        {"CustomSize500",
         [](CalculatorDriver& window, Press) { window.Click(ControlId::DiskCustom); },
         WithReport(StartUpRows(), "33975.00", "796.29", "500 GB", "15.07 Hour", " 0.63 Day")},
        {"CustomSizeCountsOnlyTheWholePart",
         [](CalculatorDriver& window, Press) {
             window.Click(ControlId::DiskCustom);
             window.TypeCustomSize("1.5");
         },
         WithReport(StartUpRows(), "33975.00", "796.29", "1 GB", " 0.03 Hour", " 0.00 Day")},
        {"NoRowSwitchedOn",
         [](CalculatorDriver& window, Press) {
             for (int row = 0; row < 8; ++row) {
                 window.Click(ControlId::EnableBox + row);
             }
         },
         WithReport(Rows(0, "", ""), " 0.00", " 0.00", "2 TB", " 0.00 Hour", " 0.00 Day")},
        {"CustomSourceIgnoresTheList",
         [](CalculatorDriver& window, Press how) {
             window.Choose(ControlId::DiskSizeList, "10 TB");
             window.PressCalculate(how);
             EXPECT_EQ(window.Read().diskSize, "10 TB");
             ExpectResultsKept(window, [&] { window.Click(ControlId::DiskCustom); });
         },
         WithReport(StartUpRows(), "33975.00", "796.29", "500 GB", "15.07 Hour", " 0.63 Day")},
        {"ListSourceIgnoresTheTypedSize",
         [](CalculatorDriver& window, Press how) {
             window.Click(ControlId::DiskCustom);
             window.TypeCustomSize("750");
             window.PressCalculate(how);
             EXPECT_EQ(window.Read().diskSize, "750 GB");
             EXPECT_EQ(window.Read().hours, "22.60 Hour");
             ExpectResultsKept(window, [&] { window.Click(ControlId::DiskFromList); });
         },
         StartUpResults()},
        {"ChannelCountChangeEmptiesEveryResult",
         [](CalculatorDriver& window, Press how) {
             window.PressCalculate(how);
             window.Click(ControlId::FourChannels);
             EXPECT_EQ(window.Read(), Rows(4, "", "")) << "after the change to 4 channels";
         },
         WithReport(Rows(4, "4246.88", "99.54"), "16987.50", "398.14", "2 TB", "120.56 Hour",
                    " 5.02 Day")},
    };
    return scenarios;
}

class CalculateTest : public testing::TestWithParam<std::tuple<std::size_t, Press>> {};

TEST_P(CalculateTest, ShowsTheResultsOfTheCountedRows) {
    const auto [index, how] = GetParam();
    const Scenario& scenario = Scenarios()[index];
    CalculatorDriver window;
    scenario.steps(window, how);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    const std::vector<std::string> otherControls = window.OtherControls();
    window.PressCalculate(how);

    EXPECT_EQ(window.Read(), scenario.expected);
    EXPECT_EQ(window.OtherControls(), otherControls) << "Calculate changed more than its results";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CalculateTest,
                         testing::Combine(testing::Range<std::size_t>(0, Scenarios().size()),
                                          testing::Values(Press::Mouse, Press::Space)),
                         [](const testing::TestParamInfo<CalculateTest::ParamType>& row) {
                             const Press how = std::get<1>(row.param);
                             return Scenarios()[std::get<0>(row.param)].name +
                                    (how == Press::Mouse ? "_Mouse" : "_Space");
                         });

// The "Not support" text cannot be reached through the window's own lists, which offer only the
// rates a resolution supports; a resolution set by the program without refilling the frame-rate
// list gets there.
TEST(CalculateUnsupported, ShowsNotSupportAndAddsNothing) {
    CalculatorDriver window;
    window.Choose(ControlId::FrameRateList, "3");
    window.Choose(ControlId::QualityList, "Standard");
    CRPCDlgTestAccess::Resolution(window.Dialog(), 0)
        .SetSelection(1); // "1280x720", list of rates kept

    window.PressCalculate(Press::Mouse);

    EXPECT_EQ(window.Read(), WithReport(WithRow(StartUpRows(), 0, "Not support", " 0.00"),
                                        "29728.13", "696.75", "2 TB", "68.89 Hour", " 2.87 Day"));
}

// Only the check mark of the list's radio button picks the source, even where the enabled
// controls say otherwise.
TEST(CalculateDiskSource, FollowsTheRadioButtonNotTheEnabledControl) {
    {
        CalculatorDriver window;
        window.Click(ControlId::DiskCustom);
        CRPCDlgTestAccess::OnDiskSizeFromList(
            window.Dialog()); // list enabled, custom field disabled
        window.PressCalculate(Press::Mouse);
        EXPECT_EQ(window.Read().diskSize, "500 GB");
    }
    {
        CalculatorDriver window;
        CRPCDlgTestAccess::OnDiskSizeCustom(window.Dialog()); // custom field enabled, list disabled
        window.PressCalculate(Press::Mouse);
        EXPECT_EQ(window.Read().diskSize, "2 TB");
    }
}

TEST(CalculateDiskSource, RadioButtonsSwitchWhichControlTakesInput) {
    CalculatorDriver window;
    QWidget* list = window.Control(ControlId::DiskSizeList);
    QWidget* custom = window.Control(ControlId::CustomSize);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(custom->isEnabled());

    window.Click(ControlId::DiskCustom);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(custom->isEnabled());
    window.TypeCustomSize("750");

    window.Click(ControlId::DiskFromList);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(custom->isEnabled());
    EXPECT_EQ(window.Read(), Rows(8, "", "")) << "no result before the first Calculate";
}

} // namespace
