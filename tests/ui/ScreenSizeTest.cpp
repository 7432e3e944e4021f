// SPDX-License-Identifier: MIT
// The calculator window on small and scaled screens, as the window opens through DoModal: it
// never reaches out of the screen's free area; where the screen is too small for it, its controls
// scroll and every one of them can be reached with the keyboard and with the mouse; where it fits,
// it is exactly as on any large screen. Run once per screen (see CMakeLists.txt), which the
// environment names: NVR_TEST_SCREEN=SCREEN.json,SCALE-FACTOR,scrolls|fits.

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "res/ControlIds.h"
#include "res/Resources.h"
#include "ui/CRPCDlg.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

// Whether the screen under test is too small for the window.
bool expectScrolling = false;

// Runs `check` while the window is up in its modal run, then closes it.
void WhileModal(CRPCDlg& dialog, const std::function<void()>& check) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        QDialog* window = dialog.Window();
        QApplication::setActiveWindow(window);
        if (QTest::qWaitForWindowExposed(window)) {
            check();
            ran = true;
        }
        window->close();
    });
    dialog.DoModal();
    EXPECT_TRUE(ran) << "the window was never exposed";
}

// Where the control's middle lies in the window's client area, when the whole control is in view:
// inside the part of the window that shows controls, and on the screen's free area.
std::optional<QPoint> InView(QDialog* window, QWidget* control) {
    const auto* area = window->findChild<QScrollArea*>();
    const QWidget* port = area != nullptr ? area->viewport() : static_cast<QWidget*>(window);
    const QRect shown(control->mapTo(port, QPoint()), control->size());
    const QRect onScreen(control->mapToGlobal(QPoint()), control->size());
    if (!port->rect().contains(shown) ||
        !window->screen()->availableGeometry().contains(onScreen)) {
        return std::nullopt;
    }
    return control->mapTo(window, control->rect().center());
}

// A mouse click on the window at `point`, which reaches whatever the user sees there.
void ClickWindowAt(QDialog* window, QPoint point) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
}

// Clicks in the vertical scroll bar's trough, below or above the handle, until the bar stops.
void PageWithMouse(QScrollBar* bar, bool down) {
    for (int page = 0; page < 20; ++page) {
        const int before = bar->value();
        const int arrow = bar->width();
        const QPoint trough(bar->width() / 2, down ? bar->height() - arrow - 2 : arrow + 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, trough);
        if (bar->value() == before) {
            return;
        }
    }
}

TEST(ScreenSize, TheWindowStaysInsideTheScreensFreeArea) {
    CRPCDlg dialog;
    WhileModal(dialog, [&] {
        QDialog* window = dialog.Window();
        const QRect available = window->screen()->availableGeometry();
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << "frame " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height()
            << " on a free area of " << available.width() << "x" << available.height();
    });
}

TEST(ScreenSize, ScrollsOnlyWhereTheScreenIsTooSmall) {
    CRPCDlg dialog;
    WhileModal(dialog, [&] {
        QDialog* window = dialog.Window();
        const QSize templateSize(dialog.Units().ToPixelsX(dialog.Template().width),
                                 dialog.Units().ToPixelsY(dialog.Template().height));
        const auto* area = window->findChild<QScrollArea*>();
        if (!expectScrolling) {
            // Nothing changes where the window fits: its size, its place in the middle of the
            // screen, and the controls straight on the window.
            EXPECT_EQ(area, nullptr);
            EXPECT_EQ(window->size(), templateSize);
            QRect centred(QPoint(), templateSize);
            centred.moveCenter(window->screen()->availableGeometry().center());
            EXPECT_EQ(window->pos(), centred.topLeft());
            EXPECT_EQ(dialog.ControlWidget(ControlId::Calculate)->parentWidget(), window);
            return;
        }
        ASSERT_NE(area, nullptr) << "the window does not scroll on a screen too small for it";
        EXPECT_LT(window->height(), templateSize.height());
        EXPECT_TRUE(area->verticalScrollBar()->isVisible());
        // The channel-count buttons at the top are in view as the window opens; CALCULATE at the
        // bottom is not.
        EXPECT_TRUE(InView(window, dialog.ControlWidget(ControlId::SixteenChannels)).has_value());
        EXPECT_FALSE(InView(window, dialog.ControlWidget(ControlId::Calculate)).has_value());
    });
}

TEST(ScreenSize, EveryControlComesIntoViewWhenTabReachesIt) {
    CRPCDlg dialog;
    WhileModal(dialog, [&] {
        QDialog* window = dialog.Window();
        QWidget* first = dialog.ControlWidget(ControlId::ResolutionList);
        first->setFocus(Qt::TabFocusReason);
        int reached = 0;
        bool calculateReached = false;
        for (int press = 0; press < 200; ++press) {
            QWidget* focus = window->focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = window->focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(InView(window, focus).has_value())
                << "control " << focus->objectName().toStdString()
                << " has the focus but is out of view";
            calculateReached =
                calculateReached || focus == dialog.ControlWidget(ControlId::Calculate);
            ++reached;
            if (focus == first) {
                break;
            }
        }
        EXPECT_TRUE(calculateReached);
        EXPECT_GT(reached, 30);
        // Space on CALCULATE, reached with the keyboard alone, gives the results.
        QWidget* calculate = dialog.ControlWidget(ControlId::Calculate);
        for (int press = 0; press < 200 && window->focusWidget() != calculate; ++press) {
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        }
        ASSERT_EQ(window->focusWidget(), calculate);
        QTest::keyClick(calculate, Qt::Key_Space);
        EXPECT_EQ(dialog.GetDlgItem(ControlId::FullRecordHours)->Text(),
                  QStringLiteral("60.28 Hour"));
    });
}

TEST(ScreenSize, TheMouseReachesTheBottomAndTheTopOfTheWindow) {
    CRPCDlg dialog;
    WhileModal(dialog, [&] {
        QDialog* window = dialog.Window();
        QWidget* calculate = dialog.ControlWidget(ControlId::Calculate);
        if (auto* area = window->findChild<QScrollArea*>()) {
            PageWithMouse(area->verticalScrollBar(), true);
        }
        const std::optional<QPoint> calculateAt = InView(window, calculate);
        ASSERT_TRUE(calculateAt.has_value()) << "CALCULATE cannot be scrolled into view";
        ClickWindowAt(window, *calculateAt);
        EXPECT_EQ(dialog.GetDlgItem(ControlId::FullRecordHours)->Text(),
                  QStringLiteral("60.28 Hour"));
        EXPECT_EQ(dialog.GetDlgItem(ControlId::FullRecordDays)->Text(),
                  QStringLiteral(" 2.51 Day"));

        QWidget* sixteen = dialog.ControlWidget(ControlId::SixteenChannels);
        if (auto* area = window->findChild<QScrollArea*>()) {
            PageWithMouse(area->verticalScrollBar(), false);
        }
        const std::optional<QPoint> sixteenAt = InView(window, sixteen);
        ASSERT_TRUE(sixteenAt.has_value()) << "16CH cannot be scrolled into view";
        ClickWindowAt(window, *sixteenAt);
        EXPECT_FALSE(dialog.ControlWidget(ControlId::EnableBox + 15)->isHidden())
            << "16CH clicked, but row 16 is not in use";
    });
}

TEST(ScreenSize, TheDiskSizeListOpensBelowItselfWhereThereIsRoom) {
    CRPCDlg dialog;
    WhileModal(dialog, [&] {
        auto* list = qobject_cast<QComboBox*>(dialog.ControlWidget(ControlId::DiskSizeList));
        ASSERT_NE(list, nullptr);
        const QRect control(list->mapToGlobal(QPoint()), list->size());
        const QRect screen = list->screen()->availableGeometry();
        QTest::mouseClick(list, Qt::LeftButton, {}, list->rect().center());
        const QAbstractItemView* view = list->findChild<QAbstractItemView*>();
        ASSERT_TRUE(view != nullptr && view->isVisible());
        const QRect popup = view->window()->geometry();
        EXPECT_TRUE(screen.contains(popup));
        if (screen.bottom() - control.bottom() >= popup.height()) {
            EXPECT_GE(popup.top(), control.bottom()) << "the list opens over its control";
        } else {
            EXPECT_LE(popup.bottom(), control.top()) << "the list covers its control";
        }
        if (!expectScrolling) {
            EXPECT_GE(popup.top(), control.bottom()) << "room below, yet the list opens upwards";
        }
        list->hidePopup();
    });
}

} // namespace

// Puts the application on the offscreen screen that NVR_TEST_SCREEN describes, scaled as it says.
int main(int argc, char** argv) {
    const QStringList screen = qEnvironmentVariable("NVR_TEST_SCREEN").split(u',');
    const bool listing = argc > 1 && std::strcmp(argv[1], "--gtest_list_tests") == 0;
    if (listing) {
        testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    if (screen.size() != 3) {
        std::fprintf(stderr, "NVR_TEST_SCREEN=SCREEN.json,SCALE-FACTOR,scrolls|fits is not set\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen[0]).toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", screen[1].toLocal8Bit());
    expectScrolling = screen[2] == QStringLiteral("scrolls");
    nvr::res::RegisterResources();
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
