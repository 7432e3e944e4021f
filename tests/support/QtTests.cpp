// SPDX-License-Identifier: MIT
#include "tests/support/QtTests.h"

#include <QApplication>

#include <gtest/gtest.h>

int RunQtTests(int argc, char** argv) {
    // Set before the QApplication exists, because Qt picks its platform as the application starts;
    // a platform the environment already names is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
