// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "ui/CRPCDlg.h"

// The tests' one way into the calculator window's private part: the state its handlers keep,
// the wrappers whose attachment a test checks, and handlers a test runs directly.
class CRPCDlgTestAccess {
public:
    static int ChannelCount(const CRPCDlg& dialog) { return dialog.ChannelCount; }
    static int ChannelChoice(const CRPCDlg& dialog) { return dialog.m_nChannelChoice; }
    static const nvr::window::IconHandle& Icon(const CRPCDlg& dialog) { return dialog.m_hIcon; }

    static nvr::window::ComboBoxCtl& Resolution(CRPCDlg& dialog, int row) {
        return dialog.m_cbResolution[static_cast<std::size_t>(row)];
    }
    static nvr::window::ButtonCtl& CalculateButton(CRPCDlg& dialog) {
        return dialog.m_btnCalculate;
    }

    static void OnChannelCountClicked(CRPCDlg& dialog, int id) { dialog.OnChannelCountClicked(id); }
    static void OnDiskSizeFromList(CRPCDlg& dialog) { dialog.OnDiskSizeFromList(); }
    static void OnDiskSizeCustom(CRPCDlg& dialog) { dialog.OnDiskSizeCustom(); }
};
