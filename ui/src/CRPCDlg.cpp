// SPDX-License-Identifier: MIT
#include "ui/CRPCDlg.h"

#include <QDialog>

#include "ListEntries.h"
#include "core/Storage.h"
#include "res/Resources.h"
#include "window/Announcer.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

using nvr::core::DiskSizeLabel;
using nvr::core::DiskSizeLabels;

// Controls that take no part in what the window does; OnInitDialog hides them for good.
constexpr int kUnusedControls[] = {
    ControlId::VideoGroup,   ControlId::Ntsc,         ControlId::Pal,      ControlId::LegendGroup,
    ControlId::LegendCif,    ControlId::Legend2Cif,   ControlId::LegendD1, ControlId::LegendField1,
    ControlId::LegendField2, ControlId::LegendField3,
};

} // namespace

// The window is built from the template that FindDialogTemplate returns for kCalculatorDialogId,
// dereferenced without a check, so that template must exist. ChannelCount 4 and choice -1 hold
// only until OnInitDialog picks "8CH".
CRPCDlg::CRPCDlg(QWidget* parent)
    : ModalDialog(*FindDialogTemplate(kCalculatorDialogId), parent), ChannelCount(4),
      m_nChannelChoice(-1) {}

// One static table, built on the first call, serves every instance. Enable boxes and row audio
// lists reach a single handler with their id, within ranges that stop at +15, so each ALL row list
// (row 16) reaches only its own handler. Resolution lists get one template handler per row because
// MapCommand passes no id.
const MessageMap* CRPCDlg::GetMessageMap() const {
    using N = MessageKind;
    constexpr int Clicked = Notification::Clicked;
    constexpr int SelChange = Notification::SelChange;
    static const MessageMapEntry entries[] = {
        MapMessage<&CRPCDlg::OnPaint>(N::Paint),
        MapMessage<&CRPCDlg::OnDestroy>(N::Destroy),
        MapCommand<&CRPCDlg::OnCalculate>(Clicked, ControlId::Calculate),
        MapCommandRange<&CRPCDlg::OnChannelEnableClicked>(Clicked, ControlId::EnableBox,
                                                          ControlId::EnableBox + 15),
        MapCommandRange<&CRPCDlg::OnChannelCountClicked>(Clicked, ControlId::FourChannels,
                                                         ControlId::SixteenChannels),
        MapCommandRange<&CRPCDlg::OnSelChangeRowAudio>(SelChange, ControlId::AudioList,
                                                       ControlId::AudioList + 15),
        MapCommand<&CRPCDlg::OnDiskSizeFromList>(Clicked, ControlId::DiskFromList),
        MapCommand<&CRPCDlg::OnDiskSizeCustom>(Clicked, ControlId::DiskCustom),
        MapCommand<&CRPCDlg::OnSelChangeAllResolution>(SelChange,
                                                       ControlId::ResolutionList + kAllRow),
        MapCommand<&CRPCDlg::OnSelChangeAllQuality>(SelChange, ControlId::QualityList + kAllRow),
        MapCommand<&CRPCDlg::OnSelChangeAllFrameRate>(SelChange,
                                                      ControlId::FrameRateList + kAllRow),
        MapCommand<&CRPCDlg::OnSelChangeAllAudio>(SelChange, ControlId::AudioList + kAllRow),
        MapCommand<&CRPCDlg::OnSelChangeResolution<0>>(SelChange, ControlId::ResolutionList + 0),
        MapCommand<&CRPCDlg::OnSelChangeResolution<1>>(SelChange, ControlId::ResolutionList + 1),
        MapCommand<&CRPCDlg::OnSelChangeResolution<2>>(SelChange, ControlId::ResolutionList + 2),
        MapCommand<&CRPCDlg::OnSelChangeResolution<3>>(SelChange, ControlId::ResolutionList + 3),
        MapCommand<&CRPCDlg::OnSelChangeResolution<4>>(SelChange, ControlId::ResolutionList + 4),
        MapCommand<&CRPCDlg::OnSelChangeResolution<5>>(SelChange, ControlId::ResolutionList + 5),
        MapCommand<&CRPCDlg::OnSelChangeResolution<6>>(SelChange, ControlId::ResolutionList + 6),
        MapCommand<&CRPCDlg::OnSelChangeResolution<7>>(SelChange, ControlId::ResolutionList + 7),
        MapCommand<&CRPCDlg::OnSelChangeResolution<8>>(SelChange, ControlId::ResolutionList + 8),
        MapCommand<&CRPCDlg::OnSelChangeResolution<9>>(SelChange, ControlId::ResolutionList + 9),
        MapCommand<&CRPCDlg::OnSelChangeResolution<10>>(SelChange, ControlId::ResolutionList + 10),
        MapCommand<&CRPCDlg::OnSelChangeResolution<11>>(SelChange, ControlId::ResolutionList + 11),
        MapCommand<&CRPCDlg::OnSelChangeResolution<12>>(SelChange, ControlId::ResolutionList + 12),
        MapCommand<&CRPCDlg::OnSelChangeResolution<13>>(SelChange, ControlId::ResolutionList + 13),
        MapCommand<&CRPCDlg::OnSelChangeResolution<14>>(SelChange, ControlId::ResolutionList + 14),
        MapCommand<&CRPCDlg::OnSelChangeResolution<15>>(SelChange, ControlId::ResolutionList + 15),
    };
    static const MessageMap map{nullptr, entries};
    return &map;
}

// Grid lists are bound for all 17 rows, the ALL row included; result fields, enable boxes and
// labels only for the 16 channel rows. The radio group starting at FourChannels maps to
// m_nChannelChoice as 0, 1 or 2.
void CRPCDlg::DoDataExchange(DataExchange& exchange) {
    ModalDialog::DoDataExchange(exchange);
    for (int row = 0; row < kGridRowCount; ++row) {
        const auto i = static_cast<std::size_t>(row);
        exchange.Control(ControlId::ResolutionList + row, m_cbResolution[i]);
        exchange.Control(ControlId::QualityList + row, m_cbQuality[i]);
        exchange.Control(ControlId::FrameRateList + row, m_cbFrameRate[i]);
        exchange.Control(ControlId::AudioList + row, m_cbAudio[i]);
    }
    for (int row = 0; row < kChannelRowCount; ++row) {
        const auto i = static_cast<std::size_t>(row);
        exchange.Control(ControlId::DataPerHour + row, m_edDataPerHour[i]);
        exchange.Control(ControlId::DataPerDay + row, m_edDataPerDay[i]);
        exchange.Control(ControlId::EnableBox + row, m_chkEnable[i]);
        exchange.Control(ControlId::ChannelLabel + row, m_stChannelLabel[i]);
    }
    exchange.Control(ControlId::DiskSizeList, m_cbDiskSize);
    exchange.Control(ControlId::TotalPerHour, m_edTotal[0]);
    exchange.Control(ControlId::TotalPerDay, m_edTotal[1]);
    exchange.Control(ControlId::DiskSizeText, m_edDiskReport[0]);
    exchange.Control(ControlId::FullRecordHours, m_edDiskReport[1]);
    exchange.Control(ControlId::FullRecordDays, m_edDiskReport[2]);
    exchange.Control(ControlId::Calculate, m_btnCalculate);
    exchange.Control(ControlId::LogoArea, m_logoBox);
    exchange.Radio(ControlId::FourChannels, m_nChannelChoice);
    exchange.Control(ControlId::CustomSize, m_edCustomSize);
}

bool CRPCDlg::PreTranslateMessage(const WindowMessage& message) {
    if (message.wParam == VirtualKey::Return || message.wParam == VirtualKey::Escape ||
        message.wParam == VirtualKey::Space) {
        return false;
    }
    return ModalDialog::PreTranslateMessage(message);
}

// The order matters: the choice is set before UpdateData(false) pushes it to the radio buttons,
// and the lists are filled before OnChannelCountClicked selects in them.
bool CRPCDlg::OnInitDialog() {
    using namespace ListEntries;
    ModalDialog::OnInitDialog();

    // A null handle leaves the window's icon unset; OnDestroy checks for the same null.
    m_hIcon = LoadIconGroup(kWindowIconId);
    if (m_hIcon != nullptr) {
        SetIcon(m_hIcon, true);
        SetIcon(m_hIcon, false);
    }

    // With consecutive ids this is 1; adding FourChannels back below yields the EightChannels id,
    // so the start-up count is 8 rows.
    m_nChannelChoice = ControlId::EightChannels - ControlId::FourChannels; // "8CH"
    for (const int id : {ControlId::ChannelGroup, ControlId::FourChannels, ControlId::EightChannels,
                         ControlId::SixteenChannels}) {
        GetDlgItem(id)->Show();
    }
    for (const int id : kUnusedControls) {
        GetDlgItem(id)->Hide();
    }
    UpdateData(false);
    SetWindowText(QStringLiteral("NVR Recording Calculator"));
    m_logoBox.Hide();
    // The announcer is parented to the window, not deleted by this class.
    m_resultsSpoken = new nvr::window::Announcer(Window());
    m_edCustomSize.SetText(QStringLiteral("500"));

    // Audio starts with no selection, but OnChannelCountClicked then sets every row in use and the
    // ALL row to "ON". Frame-rate lists are not filled here: RebuildAllFrameRateLists fills only
    // the rows in use, so rows past the start-up count stay empty until a larger count is chosen.
    for (int row = 0; row < kGridRowCount; ++row) {
        const auto i = static_cast<std::size_t>(row);
        if (row < kChannelRowCount) {
            m_chkEnable[i].SetChecked(true);
        }
        AddEntries(m_cbAudio[i], Audio);
        m_cbAudio[i].SetSelection(-1);
        AddEntries(m_cbResolution[i], Resolutions);
        m_cbResolution[i].SetSelection(0);
        AddEntries(m_cbQuality[i], Qualities);
        m_cbQuality[i].SetSelection(0);
    }
    // Entries are added in DiskSizeLabels order, so a list position equals the index
    // DiskSizePosition finds; StartDiskSize therefore selects "2 TB".
    for (const DiskSizeLabel& label : DiskSizeLabels) {
        m_cbDiskSize.AddEntry(label.text);
    }
    m_cbDiskSize.SetSelection(StartDiskSize);

    // Start-up selections: the rows of the chosen channel count, and the disk size from the list.
    OnChannelCountClicked(ControlId::FourChannels + m_nChannelChoice);
    OnDiskSizeFromList();
    CheckButton(ControlId::DiskFromList, true);

    // The custom-size field, its button and unit are shown here, after the channel-count handler
    // has set the rows.
    GetDlgItem(ControlId::Note)->Hide();
    m_edCustomSize.Show();
    GetDlgItem(ControlId::DiskCustom)->Show();
    GetDlgItem(ControlId::CustomSizeUnit)->Show();
    return true;
}

void CRPCDlg::OnPaint() {
    ModalDialog::OnPaint();
}

// The same handle serves as both the large and the small icon, so it is destroyed once, before the
// base class tears down the window.
void CRPCDlg::OnDestroy() {
    if (m_hIcon != nullptr) {
        DestroyIcon(m_hIcon);
    }
    ModalDialog::OnDestroy();
}
