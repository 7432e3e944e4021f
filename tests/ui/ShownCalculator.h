// SPDX-License-Identifier: MIT
// A test fixture: the calculator window created and shown, its controls found by id.
#pragma once

#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support/ShownDialog.h"
#include "ui/CRPCDlg.h"

class ShownCalculator : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateShown(dialog)); }

    // The widget of control `id`; a missing one fails the test that asked for it.
    QWidget* Widget(int id) const {
        QWidget* widget = dialog.ControlWidget(id);
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }

    CRPCDlg dialog;
};
