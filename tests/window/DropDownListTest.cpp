// SPDX-License-Identifier: MIT
// A dialog's drop-down lists make their popups only when they first drop down (making all of them
// up front more than doubled the calculator window's start-up), and a popup made then is the one
// a list given the dialog style up front would have made. The popup goes without the window's
// icon, which would otherwise be handed to the X server with every popup made. Dropped down, a
// list opens below the control (above only where the screen leaves no room), as tall as the
// template drops it, with a scroll bar where its entries do not fit.

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "window/ComboBoxCtl.h"
#include "window/DialogStyle.h"
#include "window/ModalDialog.h"

using namespace nvr::window;

namespace {

constexpr int kListId = 40;
constexpr int kLongListId = 41;
constexpr int kDroppedHeight = 109; // dialog units, as the calculator's disk-size list
constexpr int kClosedHeight = 12;   // dialog units of the closed selection field

const DialogTemplate& ListTemplate() {
    static const DialogTemplate t = [] {
        DialogTemplate result;
        result.id = 2;
        result.title = "Lists";
        result.width = 120;
        result.height = 80;
        result.fontFace = "Liberation Sans";
        result.fontPoints = 8;
        result.controls = {
            {kListId,
             ControlKind::ComboBox,
             ControlStyle::VScroll | ControlStyle::TabStop | ControlStyle::Visible,
             {},
             10,
             10,
             60,
             50,
             "Sizes"},
            {kLongListId,
             ControlKind::ComboBox,
             ControlStyle::VScroll | ControlStyle::TabStop | ControlStyle::Visible,
             {},
             10,
             30,
             60,
             kDroppedHeight,
             "Disks"},
        };
        return result;
    }();
    return t;
}

class ListDialog : public ModalDialog {
public:
    ListDialog() : ModalDialog(ListTemplate()) {}

    ComboBoxCtl list;
    ComboBoxCtl longList;

protected:
    void DoDataExchange(DataExchange& exchange) override {
        exchange.Control(kListId, list);
        exchange.Control(kLongListId, longList);
    }
};

class DropDownListTest : public testing::Test {
protected:
    void SetUp() override {
        dialog.Create();
        dialog.list.AddEntry(QStringLiteral("Small"));
        dialog.list.AddEntry(QStringLiteral("Large"));
        for (int gb = 1; gb <= 13; ++gb) {
            dialog.longList.AddEntry(QStringLiteral("%1 GB").arg(gb * 100));
        }
        dialog.longList.SetSelection(7);
        dialog.Window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.Window()));
        box = qobject_cast<QComboBox*>(dialog.ControlWidget(kListId));
        ASSERT_NE(box, nullptr);
    }

    // Drops list `id` down with a click and returns its popup window, or null.
    QWidget* DropDown(int id) {
        auto* list = qobject_cast<QComboBox*>(dialog.ControlWidget(id));
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView* view = list->findChild<QAbstractItemView*>();
        if (view == nullptr || !view->isVisible()) {
            ADD_FAILURE() << "list " << id << " did not drop down";
            return nullptr;
        }
        return view->window();
    }

    static QRect Global(const QWidget* widget) {
        return QRect(widget->mapToGlobal(QPoint()), widget->size());
    }

    ListDialog dialog;
    QComboBox* box = nullptr;
};

TEST_F(DropDownListTest, HasNoPopupUntilItDropsDown) {
    EXPECT_EQ(box->style(), DialogStyle::Instance());
    EXPECT_EQ(box->findChild<QAbstractItemView*>(), nullptr);
}

TEST_F(DropDownListTest, DroppedDownShowsItsEntriesAsAListStyledUpFrontWould) {
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* view = box->findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    ASSERT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(view->model()->index(1, 0).data().toString(), QStringLiteral("Large"));

    QComboBox styledUpFront;
    styledUpFront.setStyle(DialogStyle::Instance());
    EXPECT_STREQ(box->itemDelegate()->metaObject()->className(),
                 styledUpFront.itemDelegate()->metaObject()->className());
    box->hidePopup();
}

TEST_F(DropDownListTest, OpensBelowTheControlNotOverIt) {
    QWidget* popup = DropDown(kLongListId);
    ASSERT_NE(popup, nullptr);
    const QRect control = Global(dialog.ControlWidget(kLongListId));
    EXPECT_GE(popup->geometry().top(), control.bottom()) << "the list covers its control";
    EXPECT_LE(popup->geometry().top(), control.bottom() + 2);
    EXPECT_EQ(popup->geometry().left(), control.left());
    qobject_cast<QComboBox*>(dialog.ControlWidget(kLongListId))->hidePopup();
}

TEST_F(DropDownListTest, IsAsTallAsTheTemplateDropsItAndScrollsWhatDoesNotFit) {
    QWidget* popup = DropDown(kLongListId);
    ASSERT_NE(popup, nullptr);
    auto* longBox = qobject_cast<QComboBox*>(dialog.ControlWidget(kLongListId));
    const QAbstractItemView* view = longBox->findChild<QAbstractItemView*>();
    // The template's height is that of the control with its list dropped down: the list takes
    // what the closed field leaves, in whole entries.
    const int room = dialog.Units().ToPixelsY(kDroppedHeight - kClosedHeight);
    const int entry = view->visualRect(view->model()->index(0, 0)).height();
    ASSERT_GT(entry, 0);
    EXPECT_LE(popup->height(), room + 4);
    EXPECT_GE(popup->height(), room - entry - 4);
    EXPECT_LT(popup->height(), 13 * entry) << "every entry is shown: the dropped height is lost";
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
    // The selected entry is in view, and a click on another one chooses it.
    const QRect selected = view->visualRect(view->model()->index(7, 0));
    EXPECT_TRUE(view->viewport()->rect().contains(selected));
    const QRect below = view->visualRect(view->model()->index(8, 0));
    // A release right after the list opened would count as the end of the opening click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, below.center());
    EXPECT_EQ(longBox->currentIndex(), 8);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(DropDownListTest, AShortListShowsAllItsEntriesWithoutAScrollBar) {
    QWidget* popup = DropDown(kListId);
    ASSERT_NE(popup, nullptr);
    const QAbstractItemView* view = box->findChild<QAbstractItemView*>();
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    const QRect last = view->visualRect(view->model()->index(1, 0));
    EXPECT_TRUE(view->viewport()->rect().contains(last));
    box->hidePopup();
}

TEST_F(DropDownListTest, OpensAboveOnlyWhereTheScreenLeavesNoRoomBelow) {
    QWidget* control = dialog.ControlWidget(kLongListId);
    const QRect screen = dialog.Window()->screen()->availableGeometry();
    // The list's control a few pixels above the screen's bottom edge.
    const QPoint controlInWindow = control->mapTo(dialog.Window(), QPoint());
    dialog.Window()->move(dialog.Window()->x(),
                          screen.bottom() - controlInWindow.y() - control->height() - 5);
    QTest::qWait(20);
    QWidget* popup = DropDown(kLongListId);
    ASSERT_NE(popup, nullptr);
    EXPECT_LE(popup->geometry().bottom(), Global(control).top()) << "the list covers its control";
    EXPECT_GE(popup->geometry().top(), screen.top());
    qobject_cast<QComboBox*>(control)->hidePopup();
}

TEST_F(DropDownListTest, PopupCarriesNoIconWhileTheWindowKeepsItsOwn) {
    QPixmap picture(16, 16);
    picture.fill(Qt::darkBlue);
    dialog.Window()->setWindowIcon(QIcon(picture));
    for (int opening = 0; opening < 2; ++opening) {
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* view = box->findChild<QAbstractItemView*>();
        ASSERT_NE(view, nullptr) << opening;
        EXPECT_TRUE(view->isVisible()) << opening;
        EXPECT_TRUE(view->window()->windowIcon().isNull()) << opening;
        box->hidePopup();
    }
    EXPECT_FALSE(dialog.Window()->windowIcon().isNull());
    EXPECT_FALSE(box->windowIcon().isNull());
}

} // namespace
