// SPDX-License-Identifier: MIT
// The channel grid through a user's clicks and list choices: the channel-count buttons, the
// enable boxes, a row's resolution and its frame-rate list, and the ALL row. Each test compares
// the whole grid with what it expects, so a change to any other row or to a result field fails.

#include <string>
#include <vector>

#include <QComboBox>
#include <QStringList>

#include <gtest/gtest.h>

#include "tests/ui/CRPCDlgTestAccess.h"
#include "tests/ui/CalculatorDriver.h"
#include "tests/ui/GridKeys.h"
#include "tests/ui/GridView.h"
#include "tests/ui/ListTexts.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

// Keys chooses through ChooseWithKeys at the entry's position, and Mouse through the driver's
// drop-down click.
enum class How { Mouse, Keys };

std::ostream& operator<<(std::ostream& out, How how) {
    return out << (how == How::Mouse ? "mouse" : "keys");
}

// The button of a channel count.
int CountButton(int channelCount) {
    // Any count other than 4 or 8 gives the sixteen-channel button.
    return channelCount == 4   ? ControlId::FourChannels
           : channelCount == 8 ? ControlId::EightChannels
                               : ControlId::SixteenChannels;
}

class ChannelGrid : public testing::Test {
protected:
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // that return void.
    QComboBox& List(int id) {
        auto* list = qobject_cast<QComboBox*>(window.Control(id));
        EXPECT_NE(list, nullptr) << id;
        return *list;
    }

    // A user's choice of `entry` in list `id`.
    void Choose(int id, const QString& entry, How how = How::Mouse) {
        if (how == How::Mouse) {
            window.Choose(id, entry);
        } else {
            // The keys path needs a position, so the entry is looked up by exact text. A missing
            // entry ends Choose, and callers wrap it in ASSERT_NO_FATAL_FAILURE.
            const int position = List(id).findText(entry, Qt::MatchExactly);
            ASSERT_GE(position, 0) << "list " << id << " has no entry " << entry.toStdString();
            ChooseWithKeys(List(id), position);
        }
    }

    void SetChannelCount(int channelCount) {
        window.Click(CountButton(channelCount));
        // The dialog's count confirms that the click reached its handler.
        ASSERT_EQ(CRPCDlgTestAccess::ChannelCount(dialog), channelCount);
    }

    // Puts `channelCount` rows in use; a click on the button in use would reset the rows, so
    // there is none when the count is in use already.
    void UseChannels(int channelCount) {
        if (CRPCDlgTestAccess::ChannelCount(dialog) != channelCount) {
            SetChannelCount(channelCount);
        }
    }

    GridView View() const { return ReadGrid(dialog); }

    CalculatorDriver window;
    // Declared after `window` so that it binds to the driver's dialog once the driver is
    // constructed.
    CRPCDlg& dialog = window.Dialog();
};

// The line of control `id` in CalculatorDriver::OtherControls.
std::string Line(const std::vector<std::string>& controls, int id) {
    // Each line is expected to begin with the control's id, which stoi reads up to the first
    // non-digit.
    for (const std::string& line : controls) {
        if (std::stoi(line) == id) {
            return line;
        }
    }
    // This text matches no real line, so comparing two missing controls still names the id.
    return "no control " + std::to_string(id);
}

GridRowView& Row(GridView& view, int row) {
    return view.rows[static_cast<std::size_t>(row)];
}

// ---- First state -----------------------------------------------------------------------------

TEST_F(ChannelGrid, FirstStateFrameRateListsAndRowsNotInUse) {
    // Rows 0 to 7 and the ALL row are in use at start. Rows 8 to 15 are checked and hold
    // resolution and quality choices, but have no frame rates and no audio selection.
    const GridView view = View();
    for (int row = 0; row < kGridRowCount; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        const GridRowView& shown = view.rows[static_cast<std::size_t>(row)];
        if (row < 8 || row == kAllRow) {
            EXPECT_EQ(shown.frameRates, ListTexts::FullFrameRates);
            EXPECT_EQ(shown.choice[FrameRate], "30");
            EXPECT_EQ(shown.choice[Audio], "ON");
            continue;
        }
        // Filled and checked by the start-up, but never put in use: no rates, no audio choice.
        EXPECT_FALSE(shown.labelShown || shown.boxShown || shown.listShown[Resolution]);
        EXPECT_TRUE(shown.boxChecked);
        EXPECT_EQ(shown.choice[Resolution], "1920x1080");
        EXPECT_EQ(shown.choice[Quality], "Highest");
        EXPECT_TRUE(shown.frameRates.isEmpty());
        EXPECT_EQ(shown.choice[Audio], "");
    }
}

// ---- Channel count ---------------------------------------------------------------------------

struct CountCase {
    const char* name;
    int before; // channel count in use before the click
    int after;  // the button clicked
};

class ChannelCountClick : public ChannelGrid, public testing::WithParamInterface<CountCase> {};

// The grid is first moved away from its defaults, with row 2 switched off, the custom disk size
// chosen and the results set to "old". The click must then reset every row in use, hide the rest,
// empty every result and leave the disk controls alone.
TEST_P(ChannelCountClick, ResetsTheRowsInUseHidesTheRestAndEmptiesEveryResult) {
    const CountCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(UseChannels(c.before));
    // Move the grid away from its starting entries, in the ALL row and in single rows.
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::QualityList + kAllRow, "Low"));
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::FrameRateList + kAllRow, "7", How::Keys));
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::ResolutionList + 1, "1280x720", How::Keys));
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::FrameRateList + 3, "15"));
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::AudioList + 0, "OFF"));
    // Row 2 is in use for every case's `after` count, so the checks below expect the reset to
    // check its box again.
    window.Click(ControlId::EnableBox + 2);
    ASSERT_FALSE(View().rows[2].boxChecked);
    // The disk size from the custom field, which a channel-count change must leave alone.
    window.Click(ControlId::DiskCustom);
    // Rows out of use hold "old" too, so the check below shows that they are emptied as well.
    FillResultFields(dialog, "old");
    const std::vector<std::string> before = window.OtherControls();

    window.Click(CountButton(c.after));

    EXPECT_EQ(CRPCDlgTestAccess::ChannelCount(dialog), c.after);
    const GridView view = View();
    EXPECT_EQ(view.channelButtons,
              (std::array<bool, 3>{c.after == 4, c.after == 8, c.after == 16}));
    for (int row = 0; row < kGridRowCount; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        const GridRowView& shown = view.rows[static_cast<std::size_t>(row)];
        // For example, after 4 the rows in use are 0 to 3 plus the ALL row.
        const bool inUse = row == kAllRow || row < c.after;
        EXPECT_EQ(shown.labelShown, inUse);
        EXPECT_EQ(shown.listShown, (std::array<bool, 4>{inUse, inUse, inUse, inUse}));
        if (inUse) {
            EXPECT_EQ(shown.listEnabled, (std::array<bool, 4>{true, true, true, true}));
            EXPECT_EQ(shown.choice, (std::array<QString, 4>{"1920x1080", "Highest", "30", "ON"}));
            EXPECT_EQ(shown.frameRates, ListTexts::FullFrameRates);
        }
        if (row == kAllRow) {
            continue;
        }
        EXPECT_EQ(shown.boxShown, inUse);
        EXPECT_EQ(shown.perHourShown, inUse);
        EXPECT_EQ(shown.perDayShown, inUse);
        if (inUse) {
            EXPECT_TRUE(shown.boxChecked);
            EXPECT_TRUE(shown.boxEnabled);
        }
        // Rows not in use are emptied too.
        EXPECT_EQ(shown.perHour, "");
        EXPECT_EQ(shown.perDay, "");
    }
    // A default array holds five empty texts.
    EXPECT_EQ(view.reports, (std::array<QString, 5>{}));

    // The disk-size choice stays as it was.
    const std::vector<std::string> after = window.OtherControls();
    // Each line holds the control's shown, enabled, checked, text and list state, so any change to
    // the disk choice shows.
    for (const int id : {ControlId::DiskSizeList, ControlId::CustomSize, ControlId::DiskFromList,
                         ControlId::DiskCustom}) {
        EXPECT_EQ(Line(after, id), Line(before, id));
    }
}

// Each case's name becomes its test name. The "Again" cases click the button already in use, which
// still resets.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelCountClick,
    testing::Values(CountCase{"SixteenAgain", 16, 16}, CountCase{"SixteenToFour", 16, 4},
                    CountCase{"EightAgain", 8, 8}, CountCase{"EightToSixteen", 8, 16},
                    CountCase{"FourToEight", 4, 8}, CountCase{"EightToFour", 8, 4}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChannelGrid, RowsOutOfUseKeepTheirChoicesUntilTheyComeBack) {
    ASSERT_NO_FATAL_FAILURE(SetChannelCount(16));
    // Row 12 is chosen while in use, then switched off, so both its choices and its box state must
    // survive the hiding.
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::QualityList + 12, "Lowest"));
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::ResolutionList + 12, "704x480", How::Keys));
    window.Click(ControlId::EnableBox + 12);

    ASSERT_NO_FATAL_FAILURE(SetChannelCount(8));
    // A copy, because View() returns a temporary.
    GridRowView hidden = View().rows[12];
    EXPECT_FALSE(hidden.listShown[Quality]);
    EXPECT_EQ(hidden.choice, (std::array<QString, 4>{"704x480", "Lowest", "30", "ON"}));
    // 704x480 gives the short list, and the row keeps it while hidden.
    EXPECT_EQ(hidden.frameRates, ListTexts::ShortFrameRates);
    EXPECT_FALSE(hidden.boxChecked);

    ASSERT_NO_FATAL_FAILURE(SetChannelCount(16));
    const GridRowView back = View().rows[12];
    EXPECT_TRUE(back.boxChecked);
    EXPECT_EQ(back.listEnabled, (std::array<bool, 4>{true, true, true, true}));
    // Coming back into use resets the row like any other row in use.
    EXPECT_EQ(back.choice, (std::array<QString, 4>{"1920x1080", "Highest", "30", "ON"}));
    EXPECT_EQ(back.frameRates, ListTexts::FullFrameRates);
}

// ---- Enable boxes ----------------------------------------------------------------------------

struct EnableCase {
    int channelCount;
    int row;
    CalculatorDriver::Press how;
};

class EnableBoxClick : public ChannelGrid, public testing::WithParamInterface<EnableCase> {
protected:
    // Mouse clicks the box, and Space presses it through PressSpace.
    void Toggle() {
        const EnableCase& c = GetParam();
        if (c.how == CalculatorDriver::Press::Mouse) {
            window.Click(ControlId::EnableBox + c.row);
        } else {
            PressSpace(*window.Control(ControlId::EnableBox + c.row));
        }
    }
};

// The row is set away from its defaults and the results are filled, then snapshotted. Clearing the
// box may change only that row's box, list enabling and result visibility, and the result texts
// stay. A second toggle must give back the exact snapshot.
TEST_P(EnableBoxClick, ClearingGreysTheListsAndHidesTheResultsCheckingGivesThemBack) {
    const EnableCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(UseChannels(c.channelCount));
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::ResolutionList + c.row, "640x480"));
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::QualityList + c.row, "Standard", How::Keys));
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::FrameRateList + c.row, "12"));
    FillResultFields(dialog, "kept");
    const GridView on = View();

    Toggle();
    GridView off = on;
    GridRowView& row = Row(off, c.row);
    row.boxChecked = false;
    row.listEnabled = {false, false, false, false};
    row.perHourShown = false;
    row.perDayShown = false;
    EXPECT_EQ(View(), off);

    Toggle();
    EXPECT_EQ(View(), on);
}

// The cases cover the first and last rows in use at each channel count, reached by mouse and by
// Space.
INSTANTIATE_TEST_SUITE_P(Cases, EnableBoxClick,
                         testing::Values(EnableCase{8, 0, CalculatorDriver::Press::Mouse},
                                         EnableCase{8, 7, CalculatorDriver::Press::Space},
                                         EnableCase{16, 15, CalculatorDriver::Press::Mouse},
                                         EnableCase{4, 3, CalculatorDriver::Press::Space}));

// ---- A row's resolution and its frame-rate list ------------------------------------------------

struct ResolutionCase {
    QString from;
    QString rate; // chosen before the change
    QString to;
    QStringList offered;
    How how;
};

std::ostream& operator<<(std::ostream& out, const ResolutionCase& c) {
    return out << c.from.toStdString() << " at " << c.rate.toStdString() << " to "
               << c.to.toStdString() << " by " << c.how;
}

class ResolutionChoice : public ChannelGrid, public testing::WithParamInterface<ResolutionCase> {};

// Row 3 is set away from its defaults with rates from both lists. Changing its resolution must
// change only its own resolution, frame-rate choice and list.
TEST_P(ResolutionChoice, RefillsOnlyThatRowsFrameRatesAtThirty) {
    const ResolutionCase& c = GetParam();
    constexpr int kRow = 3;
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::ResolutionList + kRow, c.from));
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::FrameRateList + kRow, c.rate));
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::QualityList + kRow, "High"));
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::AudioList + kRow, "OFF"));
    // Other rows at other rates, so a refill that reaches them shows.
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::FrameRateList + kAllRow, "2"));
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::FrameRateList + kRow, c.rate));
    FillResultFields(dialog, "kept");
    GridView expected = View();

    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::ResolutionList + kRow, c.to, c.how));

    GridRowView& row = Row(expected, kRow);
    row.choice[Resolution] = c.to;
    // The choice returns to "30" whatever rate was chosen before.
    row.choice[FrameRate] = "30";
    row.frameRates = c.offered;
    EXPECT_EQ(View(), expected);
}

// 1920x1080 and 640x352 give the full list, and the other resolutions give the short one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolutionChoice,
    testing::Values(
        ResolutionCase{"1920x1080", "2", "1280x720", ListTexts::ShortFrameRates, How::Mouse},
        ResolutionCase{"1280x720", "15", "640x480", ListTexts::ShortFrameRates, How::Keys},
        ResolutionCase{"640x480", "1", "640x352", ListTexts::FullFrameRates, How::Mouse},
        ResolutionCase{"640x352", "3", "704x480", ListTexts::ShortFrameRates, How::Keys},
        ResolutionCase{"704x480", "25", "1920x1080", ListTexts::FullFrameRates, How::Mouse},
        ResolutionCase{"640x352", "15", "1920x1080", ListTexts::FullFrameRates, How::Keys}));

// ---- The ALL row -------------------------------------------------------------------------------

struct AllCase {
    int channelCount;
    GridColumn column;
    QString entry;
};

std::ostream& operator<<(std::ostream& out, const AllCase& c) {
    return out << c.channelCount << " channels, column " << c.column << " to "
               << c.entry.toStdString();
}

class AllRowChoice : public ChannelGrid, public testing::WithParamInterface<AllCase> {};

TEST_P(AllRowChoice, ReachesEveryRowInUseOnOrOffAndNothingElse) {
    const AllCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(UseChannels(c.channelCount));
    // Row 1 is switched off, to show that ALL-row choices reach rows that are off too.
    constexpr int kOffRow = 1;
    window.Click(ControlId::EnableBox + kOffRow);
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::FrameRateList + kAllRow, "15"));
    FillResultFields(dialog, "kept");
    GridView expected = View();

    // Indexed by GridColumn, like the row lists' bases.
    static constexpr std::array<int, GridColumnCount> kAllLists = {
        ControlId::ResolutionList + kAllRow, ControlId::QualityList + kAllRow,
        ControlId::FrameRateList + kAllRow, ControlId::AudioList + kAllRow};
    ASSERT_NO_FATAL_FAILURE(Choose(kAllLists[c.column], c.entry));

    for (int row = 0; row < kGridRowCount; ++row) {
        // Rows out of use are left as they were. The ALL row is updated with the rest.
        if (row >= c.channelCount && row != kAllRow) {
            continue;
        }
        GridRowView& r = Row(expected, row);
        r.choice[c.column] = c.entry;
        if (c.column == Resolution) {
            // Even where "15" is still offered.
            r.choice[FrameRate] = "30";
            // Of the resolutions used here, only these two give the full list.
            const bool full = c.entry == "1920x1080" || c.entry == "640x352";
            r.frameRates = full ? ListTexts::FullFrameRates : ListTexts::ShortFrameRates;
        }
    }
    EXPECT_EQ(View(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AllRowChoice,
                         testing::Values(AllCase{4, Quality, "Low"}, AllCase{16, Quality, "Lowest"},
                                         AllCase{8, Audio, "OFF"}, AllCase{4, Audio, "OFF"},
                                         AllCase{8, Resolution, "640x352"},
                                         AllCase{4, Resolution, "704x480"},
                                         AllCase{16, Resolution, "1280x720"},
                                         AllCase{8, FrameRate, "6"}));

// The frame rate goes by its text: where a row's list lacks it, the row gets its first rate.
struct AllRateCase {
    QString allResolution;
    QString rate;
    std::vector<QString> expected; // rows 0 to 7
};

std::ostream& operator<<(std::ostream& out, const AllRateCase& c) {
    return out << "ALL at " << c.allResolution.toStdString() << ", " << c.rate.toStdString();
}

class AllRowFrameRate : public ChannelGrid, public testing::WithParamInterface<AllRateCase> {};

// Rows 0 to 7 at resolutions with both lists, the short ones at rows 1, 3, 4 and 6.
const std::vector<QString> kRowResolutions = {"1920x1080", "1280x720",  "640x352",  "640x480",
                                              "704x480",   "1920x1080", "1280x720", "640x352"};

// The ALL row's resolution and rate are chosen first, because ALL-row choices reach every row in
// use and would overwrite the rows' own settings. Each row then gets its resolution and "25".
TEST_P(AllRowFrameRate, CopiesTheRateByTextOrFallsBackToThirty) {
    const AllRateCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::ResolutionList + kAllRow, c.allResolution));
    // Away from "30", so that choosing "30" is a change of its own.
    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::FrameRateList + kAllRow, "12", How::Keys));
    for (int row = 0; row < 8; ++row) {
        ASSERT_NO_FATAL_FAILURE(Choose(ControlId::ResolutionList + row,
                                       kRowResolutions[static_cast<std::size_t>(row)],
                                       row % 2 == 0 ? How::Mouse : How::Keys));
        ASSERT_NO_FATAL_FAILURE(Choose(ControlId::FrameRateList + row, "25", How::Keys));
    }
    FillResultFields(dialog, "kept");
    GridView expected = View();

    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::FrameRateList + kAllRow, c.rate));

    Row(expected, kAllRow).choice[FrameRate] = c.rate;
    for (int row = 0; row < 8; ++row) {
        Row(expected, row).choice[FrameRate] = c.expected[static_cast<std::size_t>(row)];
    }
    EXPECT_EQ(View(), expected);
}

// For example, ALL at "2" leaves rows 1, 3, 4 and 6, whose short lists lack "2", at their first
// rate "30".
INSTANTIATE_TEST_SUITE_P(
    Cases, AllRowFrameRate,
    testing::Values(AllRateCase{"640x352", "2", {"2", "30", "2", "30", "30", "2", "30", "2"}},
                    AllRateCase{"1920x1080", "3", {"3", "30", "3", "30", "30", "3", "30", "3"}},
                    // Position 6 of the ALL row's short list, position 8 of a full list.
                    AllRateCase{"1280x720", "1", {"1", "1", "1", "1", "1", "1", "1", "1"}},
                    AllRateCase{"704x480", "15", {"15", "15", "15", "15", "15", "15", "15", "15"}},
                    AllRateCase{
                        "1920x1080", "30", {"30", "30", "30", "30", "30", "30", "30", "30"}}));

TEST_F(ChannelGrid, RowAudioChoiceChangesNoOtherControlAndNoResult) {
    // Results are filled so that a change to them would show in Read().
    FillResultFields(dialog, "kept");
    const CalculatorDriver::Results results = window.Read();
    std::vector<std::string> expected = window.OtherControls();

    ASSERT_NO_FATAL_FAILURE(Choose(ControlId::AudioList + 2, "OFF"));

    std::vector<std::string> after = window.OtherControls();
    EXPECT_EQ(View().rows[2].choice[Audio], "OFF");
    // Every other control as it was.
    std::erase(after, Line(after, ControlId::AudioList + 2));
    std::erase(expected, Line(expected, ControlId::AudioList + 2));
    EXPECT_EQ(after, expected);
    EXPECT_EQ(window.Read(), results);
}

} // namespace
