// SPDX-License-Identifier: MIT
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "res/Resources.h"
#include "tests/support/ShownDialog.h"
#include "tests/ui/CRPCDlgTestAccess.h"
#include "tests/ui/ListTexts.h"
#include "tests/ui/ShownCalculator.h"
#include "ui/CRPCDlg.h"
#include "window/DialogStyle.h"

using namespace nvr::res;
using namespace nvr::window;

// Takes the icon groups out of Qt's resource system and puts them back (the no-icon path).
// At global scope: the macros declare the registration functions where they stand.
static void RemoveIcons() {
    // Unregisters the icons resource group, so icon lookups fail until RestoreIcons registers it
    // again. The test below always calls the two in that order, so tests that run later in the
    // same process still find the icons.
    Q_CLEANUP_RESOURCE(icons);
}
static void RestoreIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace {

// Rows in use when the window opens, matching the checked "8CH" button in the first-state table.
// Rows at or past this index are expected hidden.
constexpr int kRowsAtStart = 8;

// Helpers over the `dialog` and Widget(id) that ShownCalculator provides. Every test below drives
// and reads controls by their numeric ids.
class CalculatorWindow : public ShownCalculator {
protected:
    // qobject_cast gives nullptr when the widget is missing or is not a W, so callers get null
    // rather than a pointer of the wrong kind.
    template <class W> W* As(int id) const { return qobject_cast<W*>(Widget(id)); }

    // Reads the text through the dialog's own item lookup, not the Qt widget, so every control
    // kind is compared the way the dialog reports it. The id must name an existing item.
    QString Text(int id) { return dialog.GetDlgItem(id)->Text(); }

    // Yields an empty list when the id is not a combo box, because the loop condition tests `list`
    // before calling count().
    QStringList Entries(int id) const {
        QStringList entries;
        const auto* list = As<QComboBox>(id);
        for (int i = 0; list != nullptr && i < list->count(); ++i) {
            entries.push_back(list->itemText(i));
        }
        return entries;
    }

    // A snapshot of every result text: per-hour then per-day for each row, then the five ids that
    // the first-state table lists with the total report. That is 2 * kChannelRowCount + 5 strings.
    // Comparing two snapshots shows whether the command ran in between.
    std::vector<QString> ResultTexts() {
        std::vector<QString> texts;
        for (int row = 0; row < kChannelRowCount; ++row) {
            texts.push_back(Text(ControlId::DataPerHour + row));
            texts.push_back(Text(ControlId::DataPerDay + row));
        }
        for (const int id : {2100, 2101, 2200, 2201, 2202}) {
            texts.push_back(Text(id));
        }
        return texts;
    }

    // Focus is set and checked first so that the key arrives the way a user's keypress would, at
    // the focused control. The id is streamed so that a failure names the control.
    void Key(int id, Qt::Key key) {
        QWidget* widget = Widget(id);
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus()) << id;
        QTest::keyClick(widget, key);
    }
};

// ---- First state -------------------------------------------------------------------------------

struct Expected {
    // Each entry is checked only for the parts it holds: `shown` and `enabled` always, `text` and
    // `checked` only when set.
    int id;
    bool shown;
    bool enabled;
    // An empty optional skips the text check. An engaged but empty QString demands empty text.
    std::optional<QString> text;
    // Compared through IsButtonChecked, so it is set only for buttons.
    std::optional<bool> checked;
};

// The fixed controls come first, then eight entries for each of the kChannelRowCount rows at their
// id bases plus the row. For example, row 0 is shown with the label "CH# 1", and row 8 is hidden
// with the label "CH# 9".
std::vector<Expected> FirstState() {
    // Used where the text must be empty, unlike `{}`, which leaves the text unchecked.
    const QString empty;
    std::vector<Expected> table = {
        // Channel group: "8CH" checked.
        {1045, true, true, QStringLiteral("Channel"), {}},
        {2500, true, true, QStringLiteral("4CH"), false},
        {2501, true, true, QStringLiteral("8CH"), true},
        {2502, true, true, QStringLiteral("16CH"), false},
        // ALL row.
        {2616, true, true, QStringLiteral("ALL"), {}},
        {1016, true, true, QStringLiteral("1920x1080"), {}},
        {1116, true, true, QStringLiteral("Highest"), {}},
        {1216, true, true, QStringLiteral("30"), {}},
        {1316, true, true, QStringLiteral("ON"), {}},
        // HDD size: the list in use at "2 TB", the custom field disabled at "500".
        {1400, true, true, QStringLiteral("2 TB"), {}},
        {2503, true, true, empty, true},
        {2504, true, true, empty, false},
        {1041, true, false, QStringLiteral("500"), {}},
        {1051, true, true, QStringLiteral("GB"), {}},
        // Total report and the command.
        {2100, true, true, empty, {}},
        {2101, true, true, empty, {}},
        {2200, true, true, empty, {}},
        {2201, true, true, empty, {}},
        {2202, true, true, empty, {}},
        {2300, true, true, QStringLiteral("CALCULATE"), {}},
        // Never shown.
        {1047, false, true, QStringLiteral("Video"), {}},
        {2700, false, true, QStringLiteral("NTSC"), {}},
        {2701, false, true, QStringLiteral("PAL"), {}},
        {1052, false, true, QStringLiteral("Legend"), {}},
        {1042, false, true, QStringLiteral("CIF "), {}},
        {1043, false, true, QStringLiteral("2CIF"), {}},
        {1044, false, true, QStringLiteral("D1"), {}},
        {1038, false, true, empty, {}},
        {1039, false, true, empty, {}},
        {1040, false, true, empty, {}},
        {1048, false, true, {}, {}},
        {1037, false, true, empty, {}},
        {2203, false, false, empty, {}},
    };
    for (int row = 0; row < kChannelRowCount; ++row) {
        const bool inUse = row < kRowsAtStart;
        const QString label = QStringLiteral("CH# %1").arg(row + 1);
        // Every row's box is expected checked, the hidden rows included.
        table.push_back({2400 + row, inUse, true, {}, true});
        table.push_back({2600 + row, inUse, true, label, {}});
        table.push_back({1000 + row, inUse, true, QStringLiteral("1920x1080"), {}});
        table.push_back({1100 + row, inUse, true, QStringLiteral("Highest"), {}});
        // Only the rows in use have their frame-rate and audio texts checked. For hidden rows
        // those fields carry `{}`, so their text is not compared.
        if (inUse) {
            table.push_back({1200 + row, true, true, QStringLiteral("30"), {}});
            table.push_back({1300 + row, true, true, QStringLiteral("ON"), {}});
        } else {
            table.push_back({1200 + row, false, true, {}, {}});
            table.push_back({1300 + row, false, true, {}, {}});
        }
        table.push_back({1900 + row, inUse, true, empty, {}});
        table.push_back({2000 + row, inUse, true, empty, {}});
    }
    return table;
}

// Checks each table entry in turn. SCOPED_TRACE puts the id on every failure, and a missing widget
// ends the test at the first such id.
TEST_F(CalculatorWindow, FirstStateControlByControl) {
    for (const Expected& e : FirstState()) {
        SCOPED_TRACE(testing::Message() << "control " << e.id);
        QWidget* widget = Widget(e.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->isVisible(), e.shown);
        EXPECT_EQ(widget->isEnabled(), e.enabled);
        if (e.text) {
            EXPECT_EQ(Text(e.id), *e.text);
        }
        if (e.checked) {
            EXPECT_EQ(dialog.IsButtonChecked(e.id), *e.checked);
        }
    }
    // The dialog's internal state has to agree with the checked 8CH button: choice 1 and a count
    // of 8.
    EXPECT_EQ(CRPCDlgTestAccess::ChannelChoice(dialog), 1);
    EXPECT_EQ(CRPCDlgTestAccess::ChannelCount(dialog), 8);
}

TEST_F(CalculatorWindow, TitleIconAndWindowFrame) {
    // The shown window title differs from the template title checked in the layout test.
    QDialog* window = dialog.Window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("NVR Recording Calculator"));
    EXPECT_FALSE(window->windowIcon().isNull());
    // The sizes of a title bar and a task switcher, and no larger: every size a window carries
    // is sent to the X server when the window and each of its popups are made.
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    for (const int size : {16, 24, 32, 48}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    }
    for (const QSize& size : sizes) {
        EXPECT_LE(size.width(), 48) << size.width() << "x" << size.height();
    }
    EXPECT_NE(CRPCDlgTestAccess::Icon(dialog), nullptr);

    // The template's size in dialog units, 360 by 445, converted to pixels. Equal minimum and
    // maximum sizes make the window fixed-size.
    const QSize size(dialog.Units().ToPixelsX(360), dialog.Units().ToPixelsY(445));
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(window->minimumSize(), size);
    EXPECT_EQ(window->maximumSize(), size);
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window); // a taskbar entry of its own
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
}

TEST(CalculatorWindowIcon, WithoutTheIconResourceTheWindowOpensWithoutIcon) {
    // Proves that the dialog resources are registered, so a null icon below can only come from the
    // missing icon group.
    ASSERT_NE(FindDialogTemplate(kCalculatorDialogId), nullptr); // resources are registered
    // The inner scope destroys this dialog before the icons come back, so the restored state is
    // never seen by a dialog made without them.
    RemoveIcons();
    {
        CRPCDlg dialog;
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(CRPCDlgTestAccess::Icon(dialog), nullptr);
        EXPECT_TRUE(dialog.Window()->windowIcon().isNull());
        EXPECT_EQ(dialog.Window()->windowTitle(), QStringLiteral("NVR Recording Calculator"));
        // The rest of start-up still runs without icons: the disk-size list is filled and set.
        EXPECT_EQ(dialog.GetDlgItem(ControlId::DiskSizeList)->Text(), QStringLiteral("2 TB"));
        dialog.DestroyWindow();
    }
    // After the group is registered again, a new dialog gets its icon, which shows the removal did
    // not outlast the test.
    RestoreIcons();
    CRPCDlg dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_NE(CRPCDlgTestAccess::Icon(dialog), nullptr);
}

// The image-format plugins Qt has loaded into this process, as the process's memory map lists them.
static std::vector<std::string> LoadedImageFormatPlugins() {
    // Linux's per-process memory map. When it cannot be opened, the list is empty, so the test
    // below neither skips nor fails.
    QFile maps(QStringLiteral("/proc/self/maps"));
    std::vector<std::string> plugins;
    if (!maps.open(QIODevice::ReadOnly)) {
        return plugins;
    }
    // A library appears on several lines of the map, one per mapped segment, so each path from
    // "/imageformats/" onward is added once.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at >= 0 && std::find(plugins.begin(), plugins.end(), line.mid(at).toStdString()) ==
                           plugins.end()) {
            plugins.push_back(line.mid(at).toStdString());
        }
    }
    return plugins;
}

// The window's icon is made of PNG pictures, which Qt decodes itself. Loading an image-format
// plugin for them (each one installed, asked in turn whether it reads PNG) is start-up time that
// buys nothing.
TEST(CalculatorWindowIcon, OpeningTheWindowLoadsNoImageFormatPlugin) {
    // A plugin that is already mapped stays mapped, so plugins loaded by earlier tests could not
    // be told apart from those loaded by this window.
    if (!LoadedImageFormatPlugins().empty()) {
        GTEST_SKIP() << "an earlier test in this process has loaded image-format plugins";
    }
    CRPCDlg dialog;
    ASSERT_TRUE(dialog.Create());
    ASSERT_NE(CRPCDlgTestAccess::Icon(dialog), nullptr);
    // Four sizes, the same 16, 24, 32 and 48 that the title-bar test requires.
    EXPECT_EQ(CRPCDlgTestAccess::Icon(dialog)->availableSizes().size(), 4);
    // Comparing with an empty vector prints the plugin paths on failure.
    EXPECT_EQ(LoadedImageFormatPlugins(), std::vector<std::string>());
}

// After DestroyWindow, the icon pointer is null and the control wrappers no longer hold widgets.
// That is checked on the command button and on the resolution list of row 16, the ALL row.
TEST_F(CalculatorWindow, DestroyReleasesTheIconAndDetachesTheControls) {
    ASSERT_NE(CRPCDlgTestAccess::Icon(dialog), nullptr);
    dialog.DestroyWindow();
    EXPECT_EQ(CRPCDlgTestAccess::Icon(dialog), nullptr);
    EXPECT_FALSE(CRPCDlgTestAccess::CalculateButton(dialog).IsAttached());
    EXPECT_FALSE(CRPCDlgTestAccess::Resolution(dialog, 16).IsAttached());
}

TEST_F(CalculatorWindow, CloseBoxEndsTheModalRun) {
    // DoModal has to make a window of its own. The zero-delay timer fires once the modal event
    // loop is running and closes that window as the close box would.
    dialog.DestroyWindow();
    QTimer::singleShot(0, [this] { dialog.Window()->close(); });
    dialog.DoModal();
    // Leaving the modal run through the close box also tears the window down and releases the
    // icon.
    EXPECT_EQ(dialog.Window(), nullptr);
    EXPECT_EQ(CRPCDlgTestAccess::Icon(dialog), nullptr);
}

// ---- Lists -------------------------------------------------------------------------------------

TEST_F(CalculatorWindow, ListContentsInTheOrderAdded) {
    // Every grid row, the ALL row included, offers the same entries in insertion order.
    for (int row = 0; row < kGridRowCount; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        EXPECT_EQ(Entries(1000 + row), ListTexts::Resolutions);
        EXPECT_EQ(Entries(1100 + row), ListTexts::Qualities);
        EXPECT_EQ(Entries(1300 + row), ListTexts::Audio);
        // Only the resolution lists are checked for being non-editable.
        EXPECT_FALSE(As<QComboBox>(1000 + row)->isEditable());
    }
    EXPECT_EQ(Entries(1400), ListTexts::DiskSizes);
    // Index 7 is the entry the first-state table reads as "2 TB".
    EXPECT_EQ(As<QComboBox>(1400)->currentIndex(), 7);
}

// ---- Keyboard ----------------------------------------------------------------------------------

TEST_F(CalculatorWindow, EnterAndEscNeverCloseTheWindowNorPressAButton) {
    // Snapshot taken before any key. The controls cover the command button, row and ALL-row lists,
    // the disk list, an enable box, a report field and a radio button, and each gets Return, Enter
    // and Esc.
    const std::vector<QString> before = ResultTexts();
    for (const int id : {2300, 1000, 1016, 1400, 2400, 2100, 2503}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            SCOPED_TRACE(testing::Message() << "control " << id << " key " << key);
            Key(id, key);
            EXPECT_TRUE(dialog.Window()->isVisible());
            EXPECT_EQ(ResultTexts(), before); // CALCULATE did not run
            // The enable box 2400 is among the focused controls, so this also shows that none of
            // the three keys toggles it.
            EXPECT_TRUE(dialog.IsButtonChecked(2400));
        }
    }
}

TEST_F(CalculatorWindow, SpaceReachesTheFocusedControl) {
    // Space on the focused command button runs it, which fills the hourly total.
    Key(ControlId::Calculate, Qt::Key_Space);
    EXPECT_FALSE(Text(ControlId::TotalPerHour).isEmpty()); // the command ran

    // Space on row 2's box clears it. Its handler then greys that row's resolution list and hides
    // its per-hour result.
    Key(ControlId::EnableBox + 2, Qt::Key_Space);
    EXPECT_FALSE(dialog.IsButtonChecked(ControlId::EnableBox + 2));
    EXPECT_FALSE(Widget(ControlId::ResolutionList + 2)->isEnabled()); // its handler ran
    EXPECT_FALSE(Widget(ControlId::DataPerHour + 2)->isVisible());
    EXPECT_TRUE(dialog.Window()->isVisible());
}

// ---- Radio groups ------------------------------------------------------------------------------

TEST_F(CalculatorWindow, ChannelCountAndDiskSourceAreSeparateRadioGroups) {
    // A real press and release at the widget's centre, so Qt's radio-group logic runs as it does
    // for a user.
    const auto click = [this](int id) {
        QWidget* widget = Widget(id);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    };
    // Choosing the custom disk source unchecks the list source but leaves 8CH checked: the two
    // groups are independent.
    click(2504);
    EXPECT_TRUE(dialog.IsButtonChecked(2504));
    EXPECT_FALSE(dialog.IsButtonChecked(2503));
    EXPECT_TRUE(dialog.IsButtonChecked(2501));

    click(2502);
    EXPECT_TRUE(dialog.IsButtonChecked(2502));
    EXPECT_FALSE(dialog.IsButtonChecked(2501));
    EXPECT_FALSE(dialog.IsButtonChecked(2500));
    EXPECT_TRUE(dialog.IsButtonChecked(2504));
    // The count of 16 shows that the channel handler received the 2502 click and not just Qt's
    // exclusive check.
    EXPECT_EQ(CRPCDlgTestAccess::ChannelCount(dialog), 16); // the range handler got 2502

    click(2503);
    EXPECT_TRUE(dialog.IsButtonChecked(2503));
    EXPECT_FALSE(dialog.IsButtonChecked(2504));
    EXPECT_TRUE(dialog.IsButtonChecked(2502));
    // The hidden 2700/2701 pair stays unchecked through all three clicks.
    EXPECT_FALSE(dialog.IsButtonChecked(2700)); // the hidden group was never touched
    EXPECT_FALSE(dialog.IsButtonChecked(2701));
}

// ---- Layout ------------------------------------------------------------------------------------

TEST_F(CalculatorWindow, TemplateHoldsAllControlsInOrderWithRowsThirteenUnitsApart) {
    // The template's order and coordinates are checked, not only the widgets built from it.
    const DialogTemplate& t = dialog.Template();
    ASSERT_EQ(t.controls.size(), 175u);
    EXPECT_EQ(t.title, "Storage Calculator");
    EXPECT_EQ(t.width, 360);
    EXPECT_EQ(t.height, 445);
    // Sparse pairs of (position in template order, id) that pin the order without listing all 175
    // controls.
    const std::vector<std::pair<std::size_t, int>> anchors = {
        {0, 2700},   {1, 2701},   {8, 1000},   {11, 1300},  {71, 1315},  {72, 1400},
        {73, 2300},  {74, 1900},  {90, 2000},  {106, 2600}, {115, 2100}, {125, 2400},
        {133, 2608}, {141, 2408}, {153, 2203}, {157, 1041}, {160, 2503}, {163, 2616},
        {164, 1316}, {167, 1016}, {169, 2500}, {172, 1045}, {174, 1037}};
    for (const auto& [order, id] : anchors) {
        EXPECT_EQ(t.controls[order].id, id) << "order " << order;
    }
    // Quality lists sit 13 dialog units apart from 85 down. For example, row 2 is at 85 + 26 = 111
    // units, converted by ToPixelsY.
    for (int row = 0; row < kChannelRowCount; ++row) {
        const int y = Widget(ControlId::QualityList + row)->y();
        EXPECT_EQ(y, dialog.Units().ToPixelsY(85 + 13 * row)) << row;
    }
}

TEST_F(CalculatorWindow, ObjectNamesAreIdsAndTextlessControlsHaveAccessibleNames) {
    for (const ControlTemplate& control : dialog.Template().controls) {
        // Controls without an id have no widget to look up.
        if (control.id == kNoControlId) {
            continue;
        }
        QWidget* widget = Widget(control.id);
        // The object name is the decimal id, for example "1002".
        EXPECT_EQ(widget->objectName(), QString::number(control.id));
        // Group boxes are excluded because an empty title there frames other controls rather than
        // needing a name.
        const bool textless = control.text.empty() && control.kind != ControlKind::GroupBox;
        if (textless) {
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << control.id;
        }
    }
    EXPECT_EQ(Widget(1002)->accessibleName(), QStringLiteral("CH# 3 resolution"));
    EXPECT_EQ(Widget(1216)->accessibleName(), QStringLiteral("ALL frame rate"));
    EXPECT_EQ(Widget(1041)->accessibleName(), QStringLiteral("Custom disk size in GB"));
}

// Names a widget for failure messages: its object name if set, else a label's text in quotes, else
// "?".
std::string Describe(const QWidget* widget) {
    const QString name = widget->objectName();
    if (!name.isEmpty()) {
        return name.toStdString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "\"" + std::string.
        std::string quoted(1, '"');
        quoted += label->text().toStdString();
        quoted += '"';
        return quoted;
    }
    return "?";
}

// Looks only at the window's direct children. isVisible is true only while the window itself is
// shown.
std::vector<QWidget*> ShownControls(const QDialog& window) {
    std::vector<QWidget*> widgets;
    for (QObject* child : window.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && widget->isVisible()) {
            widgets.push_back(widget);
        }
    }
    return widgets;
}

// Nothing the user sees overlaps anything else, group boxes apart (they frame other controls).
TEST_F(CalculatorWindow, ShownControlsDoNotOverlap) {
    // Sixteen channels shows every row, so no overlap can hide behind a hidden row.
    CRPCDlgTestAccess::OnChannelCountClicked(dialog, ControlId::SixteenChannels); // every row shown
    std::vector<QWidget*> widgets;
    for (QWidget* widget : ShownControls(*dialog.Window())) {
        if (qobject_cast<QGroupBox*>(widget) == nullptr) {
            widgets.push_back(widget);
        }
    }
    // Makes sure the pair check runs over the full grid, not over an almost empty list.
    ASSERT_GT(widgets.size(), 130u);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            // Edges are rounded to pixels one by one, as the dialog manager does, so a
            // control one unit taller than its row may reach one pixel into the next.
            const QRect common = widgets[i]->geometry() & widgets[j]->geometry();
            // Each pair is compared once. A shared strip one pixel wide passes, while a 2 by 2
            // pixel overlap fails.
            EXPECT_TRUE(common.isEmpty() || std::min(common.width(), common.height()) <= 1)
                << Describe(widgets[i]) << " / " << Describe(widgets[j]);
        }
    }
}

// Every text the user can see fits its control: captions, button texts, group titles and the
// entries of every list.
TEST_F(CalculatorWindow, NoTextIsClipped) {
    // Every row shown, as in the overlap test.
    CRPCDlgTestAccess::OnChannelCountClicked(dialog, ControlId::SixteenChannels);
    for (QWidget* widget : ShownControls(*dialog.Window())) {
        SCOPED_TRACE(Describe(widget));
        const QFontMetrics metrics = widget->fontMetrics();
        if (const auto* label = qobject_cast<QLabel*>(widget)) {
            // Each line of a multi-line label must fit the label's inner width.
            for (const QString& line : label->text().split(QLatin1Char('\n'))) {
                EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width());
            }
            const int lines = static_cast<int>(label->text().count(QLatin1Char('\n'))) + 1;
            EXPECT_LE(lines * metrics.height(), label->height() + 2);
        } else if (const auto* box = qobject_cast<QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            // Measures the edit field as a non-editable combo box draws it, since the entry text
            // is shown there.
            option.editable = false;
            const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, box);
            for (int i = 0; i < box->count(); ++i) {
                EXPECT_LE(metrics.horizontalAdvance(box->itemText(i)), field.width())
                    << box->itemText(i).toStdString();
            }
        } else if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
            const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
            // Radio and check buttons use the style's contents rectangle. Plain buttons use their
            // own rectangle less 4 pixels on each side.
            const QRect contents =
                radio ? button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option,
                                                        button)
                : check
                    ? button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button)
                    : button->rect().adjusted(4, 0, -4, 0);
            // Textless buttons, such as the enable boxes, have no text width to check, but their
            // indicator is still checked.
            if (!button->text().isEmpty()) {
                EXPECT_LE(metrics.horizontalAdvance(button->text()), contents.width())
                    << button->text().toStdString();
            }
            if (radio || check) {
                const QRect indicator = button->style()->subElementRect(
                    radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option,
                    button);
                // The radio or check mark must lie wholly inside the button.
                EXPECT_TRUE(button->rect().contains(indicator));
            }
            EXPECT_LE(metrics.height(), button->height() + 1);
        } else if (const auto* group = qobject_cast<QGroupBox*>(widget)) {
            // The group title plus two average character widths, leaving room for the frame on
            // either side of the title.
            EXPECT_LE(metrics.horizontalAdvance(group->title()) + 2 * metrics.averageCharWidth(),
                      group->width());
        }
    }
}

} // namespace
