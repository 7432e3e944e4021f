// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "planner/PlanDocument.h"
#include "planner/PlannerWindow.h"

namespace nvr::planner::test {

// A planner window for each test, shown and active at `size`, its settings (recent files, the
// last folder) in a folder of the test's own: tests run side by side, and one's saves must not
// come between another's. The plan is left as saved at the end, so that closing asks nothing.
class ShownWindow : public testing::Test {
protected:
    explicit ShownWindow(QSize size = {1200, 900}) : m_size(size) {}

    void SetUp() override {
        QCoreApplication::setOrganizationName(QStringLiteral("nvr-planner-tests"));
        ASSERT_TRUE(settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        window.resize(m_size);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { window.Document().UndoStack().setClean(); }

    QTemporaryDir settings;
    PlannerWindow window;

private:
    QSize m_size;
};

} // namespace nvr::planner::test
