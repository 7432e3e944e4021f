// SPDX-License-Identifier: MIT
// The channel grid of the calculator window: how many rows are in use, each row's enable box,
// the frame-rate lists that follow each row's resolution, and the ALL row that sets every row in
// use at once. Nothing here computes or writes a result, except that a channel-count change
// empties them all.

#include <array>
#include <cstddef>

#include "GridRow.h"
#include "ListEntries.h"
#include "core/BitRateTable.h"
#include "core/ChannelVolume.h"
#include "ui/CRPCDlg.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

using nvr::core::FrameRateIndex;
using nvr::core::FrameRateTexts;
using nvr::core::IsFrameRateOffered;
using nvr::core::kFrameRateCount;
using nvr::core::kResolutionCount;
using nvr::core::ResolutionIndex;

// Fills a frame-rate list with the rates the resolution at this list position offers, in
// FrameRateIndex order. A resolution list without a selection keeps every rate.
void FillFrameRates(ComboBoxCtl& list, int resolutionPosition) {
    list.RemoveAll();
    const bool chosen = resolutionPosition >= 0 && resolutionPosition < kResolutionCount;
    for (int rate = 0; rate < kFrameRateCount; ++rate) {
        if (!chosen ||
            IsFrameRateOffered(ResolutionIndex{resolutionPosition}, FrameRateIndex{rate})) {
            list.AddEntry(FrameRateTexts[static_cast<std::size_t>(rate)]);
        }
    }
}

// Gives every row in use the position selected in the ALL row's list of the same column.
void CopyAllRowSelection(std::array<ComboBoxCtl, kGridRowCount>& column, int channelCount) {
    const int position = column[kAllRow].Selection();
    for (int row = 0; row < channelCount; ++row) {
        column[GridRow(row)].SetSelection(position);
    }
}

int ChannelCountFromButton(int id) {
    switch (id) {
    case ControlId::FourChannels:
        return 4;
    case ControlId::EightChannels:
        return 8;
    default:
        return 16;
    }
}

} // namespace

bool CRPCDlg::OnChannelCountClicked(int id) {
    ChannelCount = ChannelCountFromButton(id);

    for (int row = 0; row < ChannelCount; ++row) {
        // The ALL row is reset with every row, not once: the channel-count steps say so.
        m_cbResolution[kAllRow].SetSelection(0);
        m_cbResolution[GridRow(row)].SetSelection(0);
        m_cbQuality[kAllRow].SetSelection(0);
        m_cbQuality[GridRow(row)].SetSelection(0);
        m_cbAudio[kAllRow].SetSelection(ListEntries::AudioOn);
        m_cbAudio[GridRow(row)].SetSelection(ListEntries::AudioOn);
    }
    RebuildAllFrameRateLists(ChannelCount);

    for (EditCtl& field : m_edTotal) {
        field.SetText(QString());
    }
    for (EditCtl& field : m_edDiskReport) {
        field.SetText(QString());
    }
    // Rows not in use are emptied too, so a row brought back later shows no stale result.
    for (int row = 0; row < kChannelRowCount; ++row) {
        m_edDataPerHour[GridRow(row)].SetText(QString());
        m_edDataPerDay[GridRow(row)].SetText(QString());
    }

    for (int row = 0; row < kChannelRowCount; ++row) {
        for (WindowCtl* control : RowControls(row)) {
            control->Hide();
        }
    }
    for (int row = 0; row < ChannelCount; ++row) {
        const auto controls = RowControls(row);
        for (WindowCtl* control : controls) {
            control->Enable();
        }
        for (WindowCtl* control : controls) {
            control->Show();
        }
        m_chkEnable[GridRow(row)].SetChecked(true);
    }

    OnSelChangeAllAudio();
    return true;
}

std::array<WindowCtl*, 8> CRPCDlg::RowControls(int row) {
    const std::size_t at = GridRow(row);
    return {&m_chkEnable[at],   &m_stChannelLabel[at], &m_cbResolution[at],  &m_cbQuality[at],
            &m_cbFrameRate[at], &m_cbAudio[at],        &m_edDataPerHour[at], &m_edDataPerDay[at]};
}

bool CRPCDlg::OnChannelEnableClicked(int id) {
    const int row = id - ControlId::EnableBox;
    const std::size_t at = GridRow(row);
    // The box is an automatic check box: the click has already toggled it.
    const bool on = m_chkEnable[at].IsChecked();

    m_cbResolution[at].Enable(on);
    m_cbQuality[at].Enable(on);
    m_cbFrameRate[at].Enable(on);
    m_cbAudio[at].Enable(on);
    m_edDataPerHour[at].Show(on);
    m_edDataPerDay[at].Show(on);
    return true;
}

void CRPCDlg::RebuildFrameRateList(int row) {
    ComboBoxCtl& frameRates = m_cbFrameRate[GridRow(row)];
    FillFrameRates(frameRates, m_cbResolution[GridRow(row)].Selection());
    frameRates.SetSelection(0);
}

void CRPCDlg::RebuildAllFrameRateLists(int channelCount) {
    // Runs only after a channel-count change has set every row in use and the ALL row to
    // 1920x1080, so every list is the full one.
    for (int row = 0; row < channelCount; ++row) {
        // The ALL row's list is refilled with every row, not once: the channel-count steps say so.
        FillFrameRates(m_cbFrameRate[kAllRow], m_cbResolution[kAllRow].Selection());
        FillFrameRates(m_cbFrameRate[GridRow(row)], m_cbResolution[GridRow(row)].Selection());
        m_cbFrameRate[kAllRow].SetSelection(0);
        m_cbFrameRate[GridRow(row)].SetSelection(0);
    }
}

template <int Row> void CRPCDlg::OnSelChangeResolution() {
    RebuildFrameRateList(Row);
}

// The message map names one handler per channel row's resolution list.
template void CRPCDlg::OnSelChangeResolution<0>();
template void CRPCDlg::OnSelChangeResolution<1>();
template void CRPCDlg::OnSelChangeResolution<2>();
template void CRPCDlg::OnSelChangeResolution<3>();
template void CRPCDlg::OnSelChangeResolution<4>();
template void CRPCDlg::OnSelChangeResolution<5>();
template void CRPCDlg::OnSelChangeResolution<6>();
template void CRPCDlg::OnSelChangeResolution<7>();
template void CRPCDlg::OnSelChangeResolution<8>();
template void CRPCDlg::OnSelChangeResolution<9>();
template void CRPCDlg::OnSelChangeResolution<10>();
template void CRPCDlg::OnSelChangeResolution<11>();
template void CRPCDlg::OnSelChangeResolution<12>();
template void CRPCDlg::OnSelChangeResolution<13>();
template void CRPCDlg::OnSelChangeResolution<14>();
template void CRPCDlg::OnSelChangeResolution<15>();

void CRPCDlg::OnSelChangeAllResolution() {
    CopyAllRowSelection(m_cbResolution, ChannelCount);
    RebuildFrameRateList(kAllRow);
    for (int row = 0; row < ChannelCount; ++row) {
        RebuildFrameRateList(row);
    }
}

void CRPCDlg::OnSelChangeAllQuality() {
    CopyAllRowSelection(m_cbQuality, ChannelCount);
}

void CRPCDlg::OnSelChangeAllFrameRate() {
    // Copied by text: a position means a different rate in the short list than in the full one.
    const QString rate = m_cbFrameRate[kAllRow].Text(ListEntries::FrameRateTextLength);
    for (int row = 0; row < ChannelCount; ++row) {
        ComboBoxCtl& frameRates = m_cbFrameRate[GridRow(row)];
        const int position = frameRates.FindExact(rate);
        // A rate this row's resolution does not offer falls back to the first entry, "30".
        frameRates.SetSelection(position >= 0 ? position : 0);
    }
}

void CRPCDlg::OnSelChangeAllAudio() {
    CopyAllRowSelection(m_cbAudio, ChannelCount);
}

// A row's own audio choice is only read by the next Calculate command.
void CRPCDlg::OnSelChangeRowAudio(int /*id*/) {}
