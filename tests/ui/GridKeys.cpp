// SPDX-License-Identifier: MIT
#include "tests/ui/GridKeys.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

// Drives a control the way a keyboard user would: each helper gives it tab focus, asserts that the
// focus took, then sends real key clicks through QTest.
void ChooseWithKeys(QComboBox& list, int position) {
    ASSERT_TRUE(position >= 0 && position < list.count())
        << "list " << list.objectName().toStdString() << " has no entry " << position;
    list.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list.hasFocus()) << "list " << list.objectName().toStdString();
    while (list.currentIndex() != position) {
        const int before = list.currentIndex();
        QTest::keyClick(&list, before < position ? Qt::Key_Down : Qt::Key_Up);
        // Fails and stops the walk when an arrow press leaves the index where it was, so a list
        // that will not move cannot loop forever.
        ASSERT_NE(list.currentIndex(), before)
            << "list " << list.objectName().toStdString() << " did not move";
    }
}

void PressSpace(QWidget& control) {
    control.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control.hasFocus()) << control.objectName().toStdString();
    QTest::keyClick(&control, Qt::Key_Space);
}
