#include "ui/CRPCDlg.h"

// The Calculate command and the choice of where the disk size comes from.

void CRPCDlg::OnCalculate() {}

void CRPCDlg::OnDiskSizeFromList() {}

void CRPCDlg::OnDiskSizeCustom() {}
