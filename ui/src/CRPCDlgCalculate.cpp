// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include <QString>
#include <QStringList>

#include "GridRow.h"
#include "ListEntries.h"
#include "core/ChannelVolume.h"
#include "core/NumberText.h"
#include "core/Storage.h"
#include "ui/CRPCDlg.h"
#include "window/Announcer.h"

using namespace nvr::core;
using namespace nvr::res;
using namespace nvr::window;

// The Calculate command and the choice of where the disk size comes from.

namespace {

// The typed disk size is read as into a buffer of 512 characters, the terminator included;
// anything longer is cut here before it reaches the core.
constexpr int kCustomSizeTextLength = 511;

} // namespace

void CRPCDlg::OnCalculate() {
    UpdateData(true);

    StorageTotals totals;
    const int rowsInUse = std::clamp(ChannelCount, 0, kChannelRowCount);
    for (int row = 0; row < rowsInUse; ++row) {
        const std::size_t at = GridRow(row);
        if (!m_chkEnable[at].IsChecked()) {
            continue;
        }
        const ResolutionIndex resolution{m_cbResolution[at].Selection()};
        const QualityIndex quality{m_cbQuality[at].Selection()};
        const FrameRateIndex frameRatePosition{m_cbFrameRate[at].Selection()};
        const bool audio = m_cbAudio[at].Selection() == ListEntries::AudioOn;
        // The short frame-rate list leaves out "3" and "2", so only the text names the rate.
        const FrameRateIndex frameRate = FrameRateIndexFromText(
            m_cbFrameRate[at].Text(ListEntries::FrameRateTextLength).toStdWString(),
            frameRatePosition);

        const ChannelVolume volume =
            EstimateChannel(ChannelCount, quality, resolution, frameRate, audio);
        AddChannel(totals, volume);

        if (volume.KBPerHour == 0.0) {
            m_edDataPerHour[at].SetText(QStringLiteral("Not support"));
        } else {
            m_edDataPerHour[at].SetText(FormatNumber(KBToMB(volume.KBPerHour)));
        }
        m_edDataPerDay[at].SetText(FormatNumber(KBToGB(volume.KBPerDay)));
    }

    m_edTotal[0].SetText(FormatNumber(KBToMB(totals.TotalKBPerHour)));
    m_edTotal[1].SetText(FormatNumber(KBToGB(totals.TotalKBPerDay)));

    DiskCapacityKB capacity = 0;
    if (IsButtonChecked(ControlId::DiskFromList)) {
        const QString label = m_cbDiskSize.EntryText(m_cbDiskSize.Selection());
        m_edDiskReport[0].SetText(label);
        capacity = CapacityFromLabel(label.toStdWString());
    } else {
        const QString custom = m_edCustomSize.Text(kCustomSizeTextLength);
        capacity = CapacityFromCustomText(custom.toStdWString());
        // The size the times were computed for, never the text as typed: "12.9" counts as 12 GB
        // and must not be reported as 12.9 GB.
        m_edDiskReport[0].SetText(QString::number(capacity / KBPerGB) + QStringLiteral(" GB"));
    }

    const FullRecordTime time = ComputeFullRecordTime(capacity, totals.TotalKBPerHour);
    m_edDiskReport[1].SetText(FormatHours(time.Hours));
    m_edDiskReport[2].SetText(FormatDays(time.Days));

    // The figures a user waits for, under the names the fields have for screen readers.
    QStringList said;
    const std::array<std::pair<QString, const EditCtl*>, 5> spoken = {{
        {QStringLiteral("Total Data/Hour(Mbyte)"), &m_edTotal[0]},
        {QStringLiteral("Total Data/Day(Gbyte)"), &m_edTotal[1]},
        {QStringLiteral("HDD Size used"), &m_edDiskReport[0]},
        {QStringLiteral("HDD Full record time(Hour)"), &m_edDiskReport[1]},
        {QStringLiteral("HDD Full record time(Day)"), &m_edDiskReport[2]},
    }};
    for (const auto& [name, field] : spoken) {
        said << QStringLiteral("%1: %2.").arg(name, field->Text().trimmed());
    }
    m_resultsSpoken->Announce(said.join(' '));
}

void CRPCDlg::OnDiskSizeFromList() {
    GetDlgItem(ControlId::DiskSizeList)->Enable(true);
    GetDlgItem(ControlId::CustomSize)->Enable(false);
}

void CRPCDlg::OnDiskSizeCustom() {
    GetDlgItem(ControlId::DiskSizeList)->Enable(false);
    GetDlgItem(ControlId::CustomSize)->Enable(true);
}
