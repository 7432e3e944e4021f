// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Driving the dialogs a window opens and waits for, as a user answers them.
namespace nvr::planner::test {

// Runs `use` on the dialog that `open` - the key press or click that opens it - opens, once it is
// shown and active, while `open` waits in the dialog's own event loop. Polls rather than sleeps:
// the dialog may take a while on a slow machine. A dialog a failed check left open is cancelled,
// so `open` always returns.
inline void WithDialog(const std::function<void()>& open,
                       const std::function<void(QDialog&)>& use) {
    QWidget* const outer = QApplication::activeModalWidget();
    bool shown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog == outer || !dialog->isVisible()) {
            return;
        }
        poll.stop();
        shown = true;
        // Keys go where the user's would: to the dialog once it is the active window.
        if (QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
            use(*dialog);
        } else {
            ADD_FAILURE() << "the dialog never became the active window";
        }
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    poll.start();
    open();
    poll.stop();
    EXPECT_TRUE(shown) << "no dialog was shown";
}

// Clicks the Cancel button of the report's progress dialog as soon as it shows, as a user would:
// looks every millisecond while the report is painted beside the window's events, and clicks
// again if a click came before the button was laid out.
struct CancelWhenShown {
    QTimer poll;
    bool cancelled = false;

    CancelWhenShown() {
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(widget);
                if (progress == nullptr || !progress->isVisible()) {
                    continue;
                }
                for (QPushButton* button : progress->findChildren<QPushButton*>()) {
                    if (button->isVisible() && !button->rect().isEmpty() &&
                        button->text() == "Cancel") {
                        QTest::mouseClick(button, Qt::LeftButton);
                    }
                }
                if (progress->wasCanceled()) {
                    cancelled = true;
                    poll.stop();
                }
            }
        });
        poll.start();
    }
};

} // namespace nvr::planner::test
