// SPDX-License-Identifier: MIT
#include "window/AppBase.h"

#include <QApplication>

namespace nvr::window {

namespace {

// The most recently constructed AppBase, read by RunApplication.
AppBase* g_current = nullptr;

} // namespace

AppBase::AppBase() {
    g_current = this;
}

// Cleared only if this is still the current one, so destroying an older instance leaves a newer
// one registered.
AppBase::~AppBase() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

AppBase* AppBase::Current() {
    return g_current;
}

bool AppBase::InitInstance() {
    return false;
}

void AppBase::OnHelp() {}

// The QApplication exists before InitInstance runs, as Qt needs for widgets; without an AppBase or
// when InitInstance returns false, it returns 0 with no event loop.
int RunApplication(int argc, char** argv) {
    QApplication application(argc, argv);
    AppBase* app = AppBase::Current();
    if (app == nullptr || !app->InitInstance()) {
        return 0;
    }
    return QApplication::exec();
}

} // namespace nvr::window
