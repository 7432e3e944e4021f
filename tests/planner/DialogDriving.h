// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QApplication>
#include <QDialog>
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

} // namespace nvr::planner::test
