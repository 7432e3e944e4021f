// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "res/ControlIds.h"
#include "ui/LogoBox.h"
#include "window/ButtonCtl.h"
#include "window/ComboBoxCtl.h"
#include "window/EditCtl.h"
#include "window/Icon.h"
#include "window/ModalDialog.h"
#include "window/StaticCtl.h"

namespace nvr::window {
class Announcer;
}

// The calculator window (template 102): the channel grid with its ALL row, the disk size, the
// results and the CALCULATE button. Arrays of 17 are indexed by ChannelRow (element 16 is the ALL
// row); arrays of 16 hold the channel rows only.
class CRPCDlg : public nvr::window::ModalDialog {
public:
    explicit CRPCDlg(QWidget* parent = nullptr);

protected:
    const nvr::window::MessageMap* GetMessageMap() const override;
    void DoDataExchange(nvr::window::DataExchange& exchange) override;
    // Enter, Esc and Space go straight to the focused control, so neither Enter nor Esc can close
    // the window or press a button; every other key gets the dialog's keyboard handling.
    bool PreTranslateMessage(const nvr::window::WindowMessage& message) override;
    bool OnInitDialog() override;

private:
    friend class CRPCDlgTestAccess; // the tests' one way in; the program has none

    // Message-map handlers (CRPCDlg.cpp).
    void OnPaint();
    void OnDestroy();

    // Channel count, enable boxes, frame-rate lists and the ALL row (CRPCDlgChannels.cpp).
    bool OnChannelCountClicked(int id);
    bool OnChannelEnableClicked(int id);
    void RebuildFrameRateList(int row);
    void RebuildAllFrameRateLists(int channelCount);
    // One handler per channel row's resolution list 1000 + Row (Row 0 to 15).
    template <int Row> void OnSelChangeResolution();
    void OnSelChangeAllResolution();
    void OnSelChangeAllQuality();
    void OnSelChangeAllFrameRate();
    void OnSelChangeAllAudio();
    void OnSelChangeRowAudio(int id);

    // Calculate command and disk-size source (CRPCDlgCalculate.cpp).
    void OnCalculate();
    void OnDiskSizeFromList();
    void OnDiskSizeCustom();

    // The eight controls of channel row `row`, in the order in which rows are always hidden,
    // enabled and shown.
    std::array<nvr::window::WindowCtl*, 8> RowControls(int row);

    int ChannelCount;     // rows in use: 4, 8 or 16
    int m_nChannelChoice; // 0 "4CH", 1 "8CH", 2 "16CH", -1
    std::array<nvr::window::ComboBoxCtl, nvr::res::kGridRowCount> m_cbResolution; // 1000 + row
    std::array<nvr::window::ComboBoxCtl, nvr::res::kGridRowCount> m_cbQuality;    // 1100 + row
    std::array<nvr::window::ComboBoxCtl, nvr::res::kGridRowCount> m_cbFrameRate;  // 1200 + row
    std::array<nvr::window::ComboBoxCtl, nvr::res::kGridRowCount> m_cbAudio;      // 1300 + row
    nvr::window::ComboBoxCtl m_cbDiskSize;                                        // 1400
    std::array<nvr::window::EditCtl, nvr::res::kChannelRowCount> m_edDataPerHour; // 1900 + row
    std::array<nvr::window::EditCtl, nvr::res::kChannelRowCount> m_edDataPerDay;  // 2000 + row
    std::array<nvr::window::EditCtl, 2> m_edTotal;      // 2100 per hour, 2101 per day
    std::array<nvr::window::EditCtl, 3> m_edDiskReport; // 2200 size, 2201 hours, 2202 days
    std::array<nvr::window::ButtonCtl, nvr::res::kChannelRowCount> m_chkEnable;      // 2400 + row
    nvr::window::ButtonCtl m_btnCalculate;                                           // 2300
    nvr::window::EditCtl m_edCustomSize;                                             // 1041
    LogoBox m_logoBox;                                                               // 1037
    std::array<nvr::window::StaticCtl, nvr::res::kChannelRowCount> m_stChannelLabel; // 2600 + row
    nvr::window::IconHandle m_hIcon; // none until OnInitDialog; released with the dialog
    // Says the totals and the full-record times after Calculate (a child of the window, made in
    // OnInitDialog); screen readers say nothing of the result fields changing.
    nvr::window::Announcer* m_resultsSpoken = nullptr;
};
