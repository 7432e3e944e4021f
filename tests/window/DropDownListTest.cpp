// SPDX-License-Identifier: MIT
// A dialog's drop-down lists make their popups only when they first drop down (making all of them
// up front more than doubled the calculator window's start-up), and a popup made then is the one
// a list given the dialog style up front would have made. The popup goes without the window's
// icon, which would otherwise be handed to the X server with every popup made.

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include "window/ComboBoxCtl.h"
#include "window/DialogStyle.h"
#include "window/ModalDialog.h"

using namespace nvr::window;

namespace {

constexpr int kListId = 40;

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
        };
        return result;
    }();
    return t;
}

class ListDialog : public ModalDialog {
public:
    ListDialog() : ModalDialog(ListTemplate()) {}

    ComboBoxCtl list;

protected:
    void DoDataExchange(DataExchange& exchange) override { exchange.Control(kListId, list); }
};

class DropDownListTest : public testing::Test {
protected:
    void SetUp() override {
        dialog.Create();
        dialog.list.AddEntry(QStringLiteral("Small"));
        dialog.list.AddEntry(QStringLiteral("Large"));
        dialog.Window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.Window()));
        box = qobject_cast<QComboBox*>(dialog.ControlWidget(kListId));
        ASSERT_NE(box, nullptr);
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
