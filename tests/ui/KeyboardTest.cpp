// SPDX-License-Identifier: MIT
// The calculator window with the keyboard alone: Tab stops, the two radio groups as one stop
// each, the arrow keys within a control's group, Space on a closed list, and a focus mark that
// can be seen on every kind of control once the keyboard is used. All through real key presses.

#include <algorithm>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/ui/ShownCalculator.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

class Keyboard : public ShownCalculator {
protected:
    QWidget* Focus() const { return dialog.Window()->focusWidget(); }

    int FocusId() const {
        const QWidget* focus = Focus();
        return focus == nullptr ? 0 : focus->objectName().toInt();
    }

    // Presses `key` on the control that has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = Focus();
        ASSERT_NE(focus, nullptr) << "nothing has the focus";
        QTest::keyClick(focus, key, modifiers);
    }

    void FocusWithMouse(int id) {
        QWidget* widget = Widget(id);
        if (qobject_cast<QComboBox*>(widget) != nullptr) {
            // A click would drop the list down; the focus alone is wanted.
            widget->setFocus(Qt::MouseFocusReason);
        } else {
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
            widget->setFocus(Qt::MouseFocusReason);
        }
        ASSERT_EQ(Focus(), widget);
    }

    // The ids of the controls that Tab reaches, going once round from `start`.
    std::vector<int> TabStops(int start) {
        Widget(start)->setFocus(Qt::TabFocusReason);
        std::vector<int> stops = {start};
        for (int press = 0; press < 300; ++press) {
            Press(Qt::Key_Tab);
            if (FocusId() == start) {
                return stops;
            }
            stops.push_back(FocusId());
        }
        ADD_FAILURE() << "Tab never came back to " << start;
        return stops;
    }
};

// The Tab stops a user must meet, in template order from `start`: every control the template
// gives a tab stop, shown and enabled, and one stop for each shown radio group, on its checked
// button (on its first when none is checked).
std::vector<int> ExpectedTabStops(const CRPCDlg& dialog, int start) {
    std::vector<int> stops;
    const std::vector<ControlTemplate>& controls = dialog.Template().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& control = controls[i];
        const QWidget* widget = dialog.ControlWidget(control.id);
        if (widget == nullptr || widget->isHidden() || !widget->isEnabled()) {
            continue;
        }
        if (control.kind == ControlKind::RadioButton) {
            // The group's buttons: from its first up to the next control that starts a group.
            std::size_t first = i;
            while (first > 0 && (controls[first].style & ControlStyle::Group) == 0) {
                --first;
            }
            std::vector<int> group;
            for (std::size_t j = first; j < controls.size(); ++j) {
                if (j > first && (controls[j].style & ControlStyle::Group) != 0) {
                    break;
                }
                if (controls[j].kind == ControlKind::RadioButton) {
                    group.push_back(controls[j].id);
                }
            }
            int stop = group.front();
            for (const int id : group) {
                if (dialog.IsButtonChecked(id)) {
                    stop = id;
                }
            }
            if (control.id == stop) {
                stops.push_back(control.id);
            }
        } else if ((control.style & ControlStyle::TabStop) != 0) {
            stops.push_back(control.id);
        }
    }
    const auto at = std::find(stops.begin(), stops.end(), start);
    std::rotate(stops.begin(), at, stops.end());
    return stops;
}

// ---- Tab ---------------------------------------------------------------------------------------

TEST_F(Keyboard, EachRadioGroupIsOneTabStopOnItsCheckedButton) {
    std::vector<int> stops = TabStops(ControlId::ResolutionList);
    EXPECT_EQ(stops, ExpectedTabStops(dialog, ControlId::ResolutionList));
    EXPECT_EQ(std::count(stops.begin(), stops.end(), ControlId::EightChannels), 1);
    EXPECT_EQ(std::count(stops.begin(), stops.end(), ControlId::DiskFromList), 1);

    // With other buttons checked, Tab lands on those.
    QTest::mouseClick(Widget(ControlId::SixteenChannels), Qt::LeftButton);
    QTest::mouseClick(Widget(ControlId::DiskCustom), Qt::LeftButton, {},
                      Widget(ControlId::DiskCustom)->rect().center());
    stops = TabStops(ControlId::ResolutionList);
    EXPECT_EQ(stops, ExpectedTabStops(dialog, ControlId::ResolutionList));
    for (const int id : {2500, 2501, 2503}) {
        EXPECT_EQ(std::count(stops.begin(), stops.end(), id), 0) << id;
    }
    EXPECT_EQ(std::count(stops.begin(), stops.end(), ControlId::SixteenChannels), 1);
    EXPECT_EQ(std::count(stops.begin(), stops.end(), ControlId::DiskCustom), 1);
}

TEST_F(Keyboard, ShiftTabGoesRoundTheSameStopsBackwards) {
    const std::vector<int> forward = TabStops(ControlId::Calculate);
    Widget(ControlId::Calculate)->setFocus(Qt::TabFocusReason);
    std::vector<int> backward = {ControlId::Calculate};
    for (std::size_t press = 1; press < forward.size(); ++press) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward.push_back(FocusId());
    }
    std::reverse(backward.begin() + 1, backward.end());
    EXPECT_EQ(backward, forward);
}

TEST_F(Keyboard, TheArrowKeysThenMoveWithinTheRadioGroupAndCheck) {
    Widget(ControlId::ResolutionList)->setFocus(Qt::TabFocusReason);
    for (int press = 0; press < 100 && FocusId() != ControlId::EightChannels; ++press) {
        Press(Qt::Key_Tab);
    }
    ASSERT_EQ(FocusId(), ControlId::EightChannels) << "Tab never reaches the channel count";
    Press(Qt::Key_Right);
    EXPECT_EQ(FocusId(), ControlId::SixteenChannels);
    EXPECT_TRUE(dialog.IsButtonChecked(ControlId::SixteenChannels));
    EXPECT_FALSE(dialog.ControlWidget(ControlId::EnableBox + 15)->isHidden());
    Press(Qt::Key_Right); // round to the first
    EXPECT_EQ(FocusId(), ControlId::FourChannels);
    EXPECT_TRUE(dialog.IsButtonChecked(ControlId::FourChannels));
}

// ---- Space on a closed list --------------------------------------------------------------------

TEST_F(Keyboard, SpaceOnAClosedListDoesNothing) {
    for (const int id : {ControlId::ResolutionList + 2, ControlId::FrameRateList + kAllRow,
                         ControlId::DiskSizeList}) {
        auto* box = qobject_cast<QComboBox*>(Widget(id));
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::TabFocusReason);
        const int selected = box->currentIndex();
        Press(Qt::Key_Space);
        const QAbstractItemView* view = box->findChild<QAbstractItemView*>();
        EXPECT_TRUE(view == nullptr || !view->isVisible()) << "Space opened list " << id;
        EXPECT_EQ(box->currentIndex(), selected) << id;
        EXPECT_EQ(Focus(), box) << id;
    }
    EXPECT_TRUE(dialog.GetDlgItem(ControlId::TotalPerHour)->Text().isEmpty());
}

// ---- Arrow keys within a group -----------------------------------------------------------------

struct ArrowCase {
    std::string name;
    int channels;  // the channel-count button clicked first, or 0
    int switchOff; // an enable box cleared first, or 0
    int from;
    Qt::Key key;
    int to;
};

class ArrowKeys : public Keyboard, public testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeys, MoveTheFocusWithinTheGroupRoundItsEnds) {
    const ArrowCase& c = GetParam();
    if (c.channels != 0) {
        QTest::mouseClick(Widget(c.channels), Qt::LeftButton);
    }
    if (c.switchOff != 0) {
        QTest::mouseClick(Widget(c.switchOff), Qt::LeftButton, {},
                          Widget(c.switchOff)->rect().center());
    }
    FocusWithMouse(c.from);
    const bool checked = dialog.IsButtonChecked(c.from);
    const std::vector<QString> results = {dialog.GetDlgItem(ControlId::TotalPerHour)->Text()};
    Press(c.key);
    EXPECT_EQ(FocusId(), c.to);
    // Moving is all an arrow key does: nothing is checked, cleared or pressed.
    EXPECT_EQ(dialog.IsButtonChecked(c.from), checked);
    EXPECT_EQ(dialog.GetDlgItem(ControlId::TotalPerHour)->Text(), results[0]);
}

INSTANTIATE_TEST_SUITE_P(
    CheckBoxesAndCalculate, ArrowKeys,
    testing::Values(
        // The enable boxes of rows 1 to 8 are a group of their own (after the "Total Data/Hour"
        // caption); rows 9 to 16 another (after the label "CH# 16").
        ArrowCase{"DownToTheNextBox", 0, 0, 2400, Qt::Key_Down, 2401},
        ArrowCase{"RightToTheNextBox", 0, 0, 2403, Qt::Key_Right, 2404},
        ArrowCase{"UpToThePreviousBox", 0, 0, 2405, Qt::Key_Up, 2404},
        ArrowCase{"UpFromTheFirstRoundToTheLastShown", 0, 0, 2400, Qt::Key_Up, 2407},
        ArrowCase{"DownFromTheLastShownRoundToTheFirst", 0, 0, 2407, Qt::Key_Down, 2400},
        ArrowCase{"FourChannelsPassOverHiddenBoxes", 2500, 0, 2403, Qt::Key_Down, 2400},
        ArrowCase{"SixteenChannelsBox8StaysInItsGroup", 2502, 0, 2407, Qt::Key_Down, 2400},
        ArrowCase{"SixteenChannelsSecondGroup", 2502, 0, 2415, Qt::Key_Right, 2408},
        ArrowCase{"SixteenChannelsSecondGroupBack", 2502, 0, 2408, Qt::Key_Left, 2415},
        // CALCULATE shares its group with every list of the grid and the disk-size list.
        ArrowCase{"CalculateLeftToTheDiskSizeList", 0, 0, 2300, Qt::Key_Left, 1400},
        ArrowCase{"CalculateRightRoundToTheFirstList", 0, 0, 2300, Qt::Key_Right, 1000},
        ArrowCase{"CalculatePassesOverDisabledLists", 0, 2400, 2300, Qt::Key_Down, 1001}),
    [](const testing::TestParamInfo<ArrowCase>& row) { return row.param.name; });

// ---- Visible focus -----------------------------------------------------------------------------

// Pixels that differ between two pictures of the same size.
int Differing(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

class FocusMark : public Keyboard, public testing::WithParamInterface<int> {};

TEST_P(FocusMark, IsPlainOnEveryKindOfControlOnceTheKeyboardIsUsed) {
    const int id = GetParam();
    if (id == ControlId::CustomSize) {
        QTest::mouseClick(Widget(ControlId::DiskCustom), Qt::LeftButton, {},
                          Widget(ControlId::DiskCustom)->rect().center());
    }
    QWidget* control = Widget(id);
    // Not focused, then focused with the mouse: no keyboard used yet.
    Widget(ControlId::Calculate == id ? ControlId::ResolutionList : ControlId::Calculate)
        ->setFocus(Qt::MouseFocusReason);
    const QImage unfocused = control->grab().toImage();
    control->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(Focus(), control);
    // The keyboard comes into use: a key that moves nothing.
    QTest::keyClick(control, Qt::Key_Shift);
    ASSERT_EQ(Focus(), control);
    const QImage focused = control->grab().toImage();
    // As much as a frame two pixels thick all round the control: a one-pixel change of colour
    // round a list's edge is not plain enough.
    const int plain = 3 * (control->width() + control->height());
    EXPECT_GE(Differing(unfocused, focused), plain)
        << "control " << id << ": the focus mark changes only " << Differing(unfocused, focused)
        << " pixels of " << control->width() << "x" << control->height();
}

INSTANTIATE_TEST_SUITE_P(Kinds, FocusMark,
                         testing::Values(ControlId::ResolutionList, ControlId::DiskSizeList,
                                         ControlId::EnableBox, ControlId::Calculate,
                                         ControlId::TotalPerHour, ControlId::FullRecordDays,
                                         ControlId::CustomSize, ControlId::DiskFromList,
                                         ControlId::DiskCustom, ControlId::SixteenChannels),
                         [](const testing::TestParamInfo<int>& row) {
                             return "Control" + std::to_string(row.param);
                         });

TEST_F(Keyboard, NoFocusMarkWhileOnlyTheMouseIsUsed) {
    QWidget* box = Widget(ControlId::EnableBox + 1);
    Widget(ControlId::Calculate)->setFocus(Qt::MouseFocusReason);
    const QImage unfocused = box->grab().toImage();
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()); // checked again
    box->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(Differing(unfocused, box->grab().toImage()), 0);
}

} // namespace
