#include "ui/CRPCDlg.h"

// Channel count, enable boxes, frame-rate lists and the ALL row.

bool CRPCDlg::OnChannelCountClicked(int id) {
    (void)id;
    return true;
}

bool CRPCDlg::OnChannelEnableClicked(int id) {
    (void)id;
    return true;
}

void CRPCDlg::RebuildFrameRateList(int row) {
    (void)row;
}

void CRPCDlg::RebuildAllFrameRateLists(int channelCount) {
    (void)channelCount;
}

template <int Row> void CRPCDlg::OnSelChangeResolution() {}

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

void CRPCDlg::OnSelChangeAllResolution() {}

void CRPCDlg::OnSelChangeAllQuality() {}

void CRPCDlg::OnSelChangeAllFrameRate() {}

void CRPCDlg::OnSelChangeAllAudio() {}

// A channel row's own audio choice changes nothing until the next Calculate reads it.
void CRPCDlg::OnSelChangeRowAudio(int id) {
    (void)id;
}
