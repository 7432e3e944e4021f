// SPDX-License-Identifier: MIT
#pragma once

#include "window/CommandTarget.h"
#include "window/MessageMap.h"

namespace nvr::window {

class ModalDialog;

// The application: one process-wide object, built during static initialisation, whose
// InitInstance the entry point runs once a QApplication exists.
class AppBase : public CommandTarget {
public:
    AppBase();
    ~AppBase() override;

    AppBase(const AppBase&) = delete;
    AppBase& operator=(const AppBase&) = delete;

    // The one application object, or null before it is built and after it is gone.
    static AppBase* Current();

    // Returns false when the application should end without an event loop of its own.
    virtual bool InitInstance();

    // The standard Help command; the layer provides no help content.
    void OnHelp();

    ModalDialog* m_pMainWnd = nullptr;
};

// The program's entry point: creates the QApplication, runs the application object's
// InitInstance and, if that returns true, the event loop. Returns the process exit status.
int RunApplication(int argc, char** argv);

} // namespace nvr::window
