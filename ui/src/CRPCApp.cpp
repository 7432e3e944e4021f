// SPDX-License-Identifier: MIT
#include "ui/CRPCApp.h"

#include "ui/CRPCDlg.h"

using namespace nvr::window;

CRPCApp::CRPCApp() : m_gdiplusToken(GraphicsService::Startup()) {}

CRPCApp::~CRPCApp() {
    GraphicsService::Shutdown(m_gdiplusToken);
}

const MessageMap* CRPCApp::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        MapCommand<&AppBase::OnHelp>(Notification::Clicked, CommandId::Help),
    };
    static const MessageMap map{nullptr, entries};
    return &map;
}

bool CRPCApp::InitInstance() {
    CRPCDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // The window has closed: end the application without an event loop of its own.
    return false;
}
