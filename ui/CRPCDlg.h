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

// The calculator window (template 102): the channel grid with its ALL row, the disk size, the
// results and the CALCULATE button. Arrays of 17 are indexed by ChannelRow (element 16 is the ALL
// row); arrays of 16 hold the channel rows only.
class CRPCDlg : public ModalDialog {
public:
    explicit CRPCDlg(QWidget* parent = nullptr);
    ~CRPCDlg() override;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(DataExchange& exchange) override;
    // Enter, Esc and Space go straight to the focused control, so neither Enter nor Esc can close
    // the window or press a button; every other key gets the dialog's keyboard handling.
    bool PreTranslateMessage(const WindowMessage& message) override;
    bool OnInitDialog() override;

public:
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

    int ChannelCount;                                         // rows in use: 4, 8 or 16
    int m_nChannelChoice;                                     // 0 "4CH", 1 "8CH", 2 "16CH", -1
    std::array<ComboBoxCtl, kGridRowCount> m_cbResolution;    // 1000 + row
    std::array<ComboBoxCtl, kGridRowCount> m_cbQuality;       // 1100 + row
    std::array<ComboBoxCtl, kGridRowCount> m_cbFrameRate;     // 1200 + row
    std::array<ComboBoxCtl, kGridRowCount> m_cbAudio;         // 1300 + row
    ComboBoxCtl m_cbDiskSize;                                 // 1400
    std::array<EditCtl, kChannelRowCount> m_edDataPerHour;    // 1900 + row
    std::array<EditCtl, kChannelRowCount> m_edDataPerDay;     // 2000 + row
    std::array<EditCtl, 2> m_edTotal;                         // 2100 per hour, 2101 per day
    std::array<EditCtl, 3> m_edDiskReport;                    // 2200 size, 2201 hours, 2202 days
    std::array<ButtonCtl, kChannelRowCount> m_chkEnable;      // 2400 + row
    ButtonCtl m_btnCalculate;                                 // 2300
    EditCtl m_edCustomSize;                                   // 1041
    LogoBox m_logoBox;                                        // 1037
    std::array<StaticCtl, kChannelRowCount> m_stChannelLabel; // 2600 + row
    IconHandle m_hIcon;                                       // none until OnInitDialog
};
