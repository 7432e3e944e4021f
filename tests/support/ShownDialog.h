// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include "window/ModalDialog.h"

// Creates the dialog's window and shows it as the active window, ready for real mouse and
// keyboard input.
inline testing::AssertionResult CreateShown(nvr::window::ModalDialog& dialog) {
    if (!dialog.Create()) {
        return testing::AssertionFailure() << "the dialog's window exists already";
    }
    dialog.Window()->show();
    QApplication::setActiveWindow(dialog.Window());
    if (!QTest::qWaitForWindowExposed(dialog.Window())) {
        return testing::AssertionFailure() << "the window was never exposed";
    }
    return testing::AssertionSuccess();
}
