// SPDX-License-Identifier: MIT
#include "window/ModalDialog.h"

#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/support/ShownDialog.h"
#include "window/ButtonCtl.h"
#include "window/ComboBoxCtl.h"
#include "window/EditCtl.h"
#include "window/GraphicsService.h"
#include "window/Icon.h"

using namespace nvr::window;

namespace {

using namespace ControlStyle;

// Two radio groups separated by a static that starts a group; a group box lies over the edit
// and the list, created after them.
DialogTemplate TestTemplate() {
    DialogTemplate t;
    t.id = 1;
    t.title = "Test";
    t.width = 200;
    t.height = 120;
    t.fontFace = "Liberation Sans";
    t.fontPoints = 8;
    t.controls = {
        {10, ControlKind::RadioButton, Group | Visible, "A", 5, 5, 30, 10, {}},
        {11, ControlKind::RadioButton, Visible, "B", 40, 5, 30, 10, {}},
        {kNoControlId, ControlKind::GroupBox, Visible, "Frame", 2, 2, 80, 16, {}},
        {kNoControlId, ControlKind::Static, Group | Visible, "Label", 90, 5, 30, 10, {}},
        {20, ControlKind::RadioButton, Group | Visible, "X", 5, 25, 30, 10, {}},
        {21, ControlKind::RadioButton, Visible, "Y", 40, 25, 30, 10, {}},
        {22, ControlKind::RadioButton, Visible, "Z", 75, 25, 30, 10, {}},
        {30, ControlKind::CheckBox, TabStop | Visible, {}, 5, 45, 8, 8, "Switch"},
        {31, ControlKind::ComboBox, VScroll | TabStop | Visible, {}, 20, 45, 60, 60, "Choice"},
        {32, ControlKind::Edit, Border | TabStop | Visible, {}, 90, 45, 50, 12, "Field"},
        {33, ControlKind::PushButton, TabStop | Visible, "Go", 150, 45, 40, 14, {}},
        {kNoControlId, ControlKind::GroupBox, Group | Visible, "Over", 15, 40, 130, 20, {}},
        {34, ControlKind::Edit, Border | TabStop | Disabled, {}, 5, 80, 50, 12, "Spare"},
    };
    return t;
}

const DialogTemplate& SharedTemplate() {
    static const DialogTemplate t = TestTemplate();
    return t;
}

struct Call {
    std::string handler;
    int id;
    bool operator==(const Call&) const = default;
};

class TestDialog : public ModalDialog {
public:
    TestDialog() : ModalDialog(SharedTemplate()) {}

    std::vector<Call> calls;
    int choice = 1;
    ButtonCtl box;
    ComboBoxCtl list;
    EditCtl field;

    void OnRadio(int id) { calls.push_back({"radio", id}); }
    void OnSecondRadio() { calls.push_back({"second", 21}); }
    bool OnBox(int id) {
        calls.push_back({"box", id});
        return true;
    }
    void OnList() { calls.push_back({"list", 31}); }
    void OnGo() { calls.push_back({"go", 33}); }
    void OnDestroy() {
        calls.push_back({"destroy", 0});
        ModalDialog::OnDestroy();
    }

    using ModalDialog::PreTranslateMessage;

protected:
    const MessageMap* GetMessageMap() const override {
        static const MessageMapEntry entries[] = {
            MapMessage<&TestDialog::OnDestroy>(MessageKind::Destroy),
            MapCommandRange<&TestDialog::OnRadio>(Notification::Clicked, 10, 22),
            MapCommand<&TestDialog::OnSecondRadio>(Notification::Clicked, 21),
            MapCommandRange<&TestDialog::OnBox>(Notification::Clicked, 30, 30),
            MapCommand<&TestDialog::OnList>(Notification::SelChange, 31),
            MapCommand<&TestDialog::OnGo>(Notification::Clicked, 33),
        };
        static const MessageMap map{nullptr, entries};
        return &map;
    }

    void DoDataExchange(DataExchange& exchange) override {
        exchange.Control(30, box);
        exchange.Control(31, list);
        exchange.Control(32, field);
        exchange.Radio(20, choice);
    }
};

class ModalDialogTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateShown(dialog)); }

    template <class W = QWidget> W* Widget(int id) {
        auto* widget = qobject_cast<W*>(dialog.ControlWidget(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }

    void Click(int id) {
        QWidget* widget = Widget(id);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    std::vector<int> CheckedRadios() {
        std::vector<int> checked;
        for (const int id : {10, 11, 20, 21, 22}) {
            if (dialog.IsButtonChecked(id)) {
                checked.push_back(id);
            }
        }
        return checked;
    }

    TestDialog dialog;
};

TEST_F(ModalDialogTest, FirstExchangeAttachesTheWrappersAndWritesTheRadioGroup) {
    EXPECT_TRUE(dialog.box.IsAttached());
    EXPECT_EQ(dialog.list.Widget(), dialog.ControlWidget(31));
    EXPECT_EQ(dialog.field.Id(), 32);
    EXPECT_EQ(CheckedRadios(), std::vector<int>{21});
    EXPECT_TRUE(dialog.calls.empty());
}

TEST_F(ModalDialogTest, ProgramChangesRaiseNoNotification) {
    dialog.CheckButton(10, true);
    dialog.box.SetChecked(true);
    dialog.list.AddEntry(QStringLiteral("one"));
    dialog.list.AddEntry(QStringLiteral("two"));
    dialog.list.SetSelection(1);
    dialog.choice = 2;
    dialog.UpdateData(false);
    dialog.field.SetText(QStringLiteral("text"));

    EXPECT_TRUE(dialog.calls.empty());
    EXPECT_TRUE(dialog.box.IsChecked());
    EXPECT_EQ(dialog.list.Selection(), 1);
    EXPECT_EQ(CheckedRadios(), (std::vector<int>{10, 22}));
}

TEST_F(ModalDialogTest, UserClicksReachTheirHandlersWithTheControlId) {
    Click(30);
    Click(33);
    Click(10);
    EXPECT_EQ(dialog.calls, (std::vector<Call>{{"box", 30}, {"go", 33}, {"radio", 10}}));
    EXPECT_TRUE(dialog.box.IsChecked()); // the automatic check box toggled before its handler ran
}

TEST_F(ModalDialogTest, FirstMatchingEntryWinsOverALaterOne) {
    Click(21);
    EXPECT_EQ(dialog.calls, (std::vector<Call>{{"radio", 21}}));
}

TEST_F(ModalDialogTest, RadioButtonsAreExclusiveOnlyWithinTheirTemplateGroup) {
    Click(10);
    EXPECT_EQ(CheckedRadios(), (std::vector<int>{10, 21}));
    Click(22);
    EXPECT_EQ(CheckedRadios(), (std::vector<int>{10, 22}));
    Click(11);
    EXPECT_EQ(CheckedRadios(), (std::vector<int>{11, 22}));
    Click(22); // a click on the checked button keeps it checked
    EXPECT_EQ(CheckedRadios(), (std::vector<int>{11, 22}));
}

TEST_F(ModalDialogTest, ArrowKeysMoveWithinTheRadioGroupAndClick) {
    Click(20);
    dialog.calls.clear();
    QTest::keyClick(Widget(20), Qt::Key_Right);
    EXPECT_TRUE(Widget(21)->hasFocus());
    QTest::keyClick(Widget(21), Qt::Key_Down);
    QTest::keyClick(Widget(22), Qt::Key_Right); // past the last button: back to the first
    QTest::keyClick(Widget(20), Qt::Key_Up);
    EXPECT_TRUE(Widget(22)->hasFocus());
    EXPECT_EQ(CheckedRadios(), std::vector<int>{22});
    EXPECT_EQ(dialog.calls,
              (std::vector<Call>{{"radio", 21}, {"radio", 22}, {"radio", 20}, {"radio", 22}}));
}

TEST_F(ModalDialogTest, RadioExchangeReadsThePositionOrMinusOneWhenNoneIsChecked) {
    Click(22);
    dialog.UpdateData(true);
    EXPECT_EQ(dialog.choice, 2);
    dialog.CheckButton(22, false);
    dialog.UpdateData(true);
    EXPECT_EQ(dialog.choice, -1);
}

TEST_F(ModalDialogTest, UserChoiceInAListRaisesSelChange) {
    dialog.list.AddEntry(QStringLiteral("one"));
    dialog.list.AddEntry(QStringLiteral("two"));
    dialog.list.SetSelection(0);
    QWidget* list = Widget(31);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(dialog.list.Selection(), 1);
    EXPECT_EQ(dialog.calls, (std::vector<Call>{{"list", 31}}));
}

TEST_F(ModalDialogTest, ListKeepsInsertionOrderAndAddingSelectsNothing) {
    for (const char* entry : {"b", "a", "C"}) {
        dialog.list.AddEntry(QString::fromLatin1(entry));
    }
    EXPECT_EQ(dialog.list.Selection(), -1);
    EXPECT_EQ(dialog.list.Text(), QString());
    EXPECT_EQ(dialog.list.EntryText(0), QStringLiteral("b"));
    EXPECT_EQ(dialog.list.EntryText(2), QStringLiteral("C"));
    EXPECT_EQ(dialog.list.EntryText(3), QString());
    EXPECT_FALSE(Widget<QComboBox>(31)->isEditable());

    EXPECT_EQ(dialog.list.FindExact(QStringLiteral("c")), 2);
    EXPECT_EQ(dialog.list.FindExact(QStringLiteral("A")), 1);
    EXPECT_EQ(dialog.list.FindExact(QStringLiteral("b"), 0), -1);
    EXPECT_EQ(dialog.list.FindExact(QStringLiteral("")), -1);

    dialog.list.SetSelection(2);
    EXPECT_EQ(dialog.list.Text(), QStringLiteral("C"));
    dialog.list.SetSelection(3);
    EXPECT_EQ(dialog.list.Selection(), -1);
    dialog.list.SetSelection(1);
    dialog.list.RemoveAll();
    EXPECT_EQ(dialog.list.EntryCount(), 0);
    EXPECT_EQ(dialog.list.Selection(), -1);
}

TEST_F(ModalDialogTest, WithoutItsOwnRuleEnterSendsOkAndEscSendsCancel) {
    QWidget* field = Widget(32);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(dialog.Window()->isVisible());
    EXPECT_EQ(dialog.Window()->result(), CommandId::Cancel);

    dialog.Window()->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(dialog.Window()->isVisible());
    EXPECT_EQ(dialog.Window()->result(), CommandId::Ok);
    // The push button is no default button: Enter sent Ok and pressed nothing.
    EXPECT_TRUE(dialog.calls.empty());
}

TEST_F(ModalDialogTest, EveryKeyIsOfferedOnceWithItsVirtualKeyCode) {
    class Counting : public ModalDialog {
    public:
        Counting() : ModalDialog(SharedTemplate()) {}
        std::vector<std::pair<MessageType, std::uintptr_t>> seen;
        std::vector<QWidget*> targets;

    protected:
        bool PreTranslateMessage(const WindowMessage& message) override {
            seen.emplace_back(message.type, message.wParam);
            targets.push_back(message.target);
            return false;
        }
    } counting;
    ASSERT_TRUE(CreateShown(counting));
    QWidget* field = counting.ControlWidget(32);
    field->setFocus();
    // Esc and Enter are ignored by the field and handed on to the window: still offered once.
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Space);
    const std::vector<std::pair<MessageType, std::uintptr_t>> expected = {
        {MessageType::KeyDown, 27}, {MessageType::KeyUp, 27},   {MessageType::KeyDown, 13},
        {MessageType::KeyUp, 13},   {MessageType::KeyDown, 32}, {MessageType::KeyUp, 32}};
    EXPECT_EQ(counting.seen, expected);
    for (QWidget* target : counting.targets) {
        EXPECT_EQ(target, field);
    }
    EXPECT_TRUE(counting.Window()->isVisible()); // not offered to Qt's own Enter and Esc handling
}

TEST_F(ModalDialogTest, CloseRequestEndsTheModalRunWithCancelAndDestroysTheWindow) {
    dialog.DestroyWindow();
    dialog.calls.clear();
    QTimer::singleShot(0, [this] { dialog.Window()->close(); });
    EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
    EXPECT_EQ(dialog.Window(), nullptr);
    EXPECT_EQ(dialog.calls, (std::vector<Call>{{"destroy", 0}}));
}

TEST_F(ModalDialogTest, DestroyedWindowLeavesWrappersDetachedAndInert) {
    dialog.field.SetText(QStringLiteral("kept?"));
    dialog.DestroyWindow();
    EXPECT_FALSE(dialog.field.IsAttached());
    EXPECT_EQ(dialog.field.Text(), QString());
    EXPECT_FALSE(dialog.box.IsVisible());
    EXPECT_FALSE(dialog.box.IsChecked());
    EXPECT_EQ(dialog.list.AddEntry(QStringLiteral("x")), -1);
    dialog.box.Show();
    EXPECT_EQ(dialog.GetDlgItem(30), nullptr);
    EXPECT_EQ(dialog.ControlWidget(30), nullptr);
}

TEST_F(ModalDialogTest, TabOrderIsTemplateOrderWithOneStopPerRadioGroupAndNoneOnStatics) {
    const auto tabStops = [this] {
        std::vector<QString> stops;
        QWidget* first = Widget(30);
        QWidget* widget = first;
        do {
            if (widget->focusPolicy() & Qt::TabFocus) {
                stops.push_back(widget->objectName());
            }
            widget = widget->nextInFocusChain();
        } while (widget != first);
        return stops;
    };
    // A radio group is one stop: on its checked button, on its first while none is checked.
    Click(21);
    EXPECT_EQ(tabStops(), (std::vector<QString>{"30", "31", "32", "33", "34", "10", "21"}));
    Click(11);
    Click(22);
    EXPECT_EQ(tabStops(), (std::vector<QString>{"30", "31", "32", "33", "34", "11", "22"}));
    dialog.CheckButton(22, false); // set by the program, no notification: the stop still moves
    dialog.CheckButton(20, true);
    EXPECT_EQ(tabStops(), (std::vector<QString>{"30", "31", "32", "33", "34", "11", "20"}));
}

TEST_F(ModalDialogTest, EarlierControlsLieOnTopOfLaterOnes) {
    QWidget* field = Widget(32);
    const QPoint inside = field->geometry().center();
    EXPECT_EQ(dialog.Window()->childAt(inside), field);
    Click(32);
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(ModalDialogTest, TemplateStyleAndNamesReachTheWidgets) {
    EXPECT_FALSE(Widget(34)->isEnabled());
    EXPECT_TRUE(Widget(34)->isHidden());
    EXPECT_EQ(Widget(30)->objectName(), QStringLiteral("30"));
    EXPECT_EQ(Widget(31)->accessibleName(), QStringLiteral("Choice"));
    const QRect expected = dialog.Units().ToPixels(90, 45, 50, 12);
    EXPECT_EQ(Widget(32)->geometry(), expected);
    EXPECT_EQ(dialog.Window()->size(),
              QSize(dialog.Units().ToPixelsX(200), dialog.Units().ToPixelsY(120)));
    EXPECT_EQ(dialog.GetDlgItem(999), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(11)->Text(), QStringLiteral("B"));
}

// A parent is the window's owner for the window system, never the owner of the window object: a
// parent that goes first leaves the window to the dialog, which alone deletes it.
TEST(ModalDialogParent, AParentThatGoesFirstLeavesTheWindowToTheDialog) {
    auto parent = std::make_unique<QWidget>();
    ModalDialog dialog(SharedTemplate(), parent.get());
    ASSERT_TRUE(dialog.Create());
    const QPointer<QDialog> window = dialog.Window();
    parent.reset();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(dialog.Window(), window.data());
    dialog.DestroyWindow();
    EXPECT_TRUE(window.isNull());
}

// A dialog destroyed while its window is up takes the window down without its own destructor's
// help; what OnDestroy would release is held by owning members (the leak check of the sanitizer
// suite sees anything that is not).
TEST(ModalDialogLifetime, ADialogDestroyedWithItsWindowUpTakesTheWindowAlong) {
    QPointer<QDialog> window;
    QPointer<QWidget> field;
    {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create());
        dialog.field.SetText(QStringLiteral("typed"));
        window = dialog.Window();
        field = dialog.ControlWidget(32);
        ASSERT_FALSE(window.isNull());
    }
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(field.isNull());
}

TEST(Icon, MissingIconGroupGivesNoIcon) {
    EXPECT_EQ(LoadIconGroup(4711), nullptr);
}

TEST(GraphicsService, RunsWhileAnyStartUpIsOutstanding) {
    const bool before = GraphicsService::IsRunning();
    const GraphicsService::Token first = GraphicsService::Startup();
    const GraphicsService::Token second = GraphicsService::Startup();
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    GraphicsService::Shutdown(first);
    GraphicsService::Shutdown(first); // a token handed back twice counts once
    EXPECT_TRUE(GraphicsService::IsRunning());
    GraphicsService::Shutdown(second);
    EXPECT_EQ(GraphicsService::IsRunning(), before);
}

} // namespace
