// SPDX-License-Identifier: MIT
#include <iostream>

#include <QGuiApplication>

#include "app/CommandLine.h"
#include "app/NoDisplayExit.h"
#include "res/Resources.h"
#include "res/Version.h"
#include "ui/CRPCApp.h"

// The one application object, built before main() runs.
CRPCApp theApp;

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerOwnOptions(argc, argv, std::cout)) {
        return *status;
    }
    ExitPlainlyWithoutDisplay();
    QCoreApplication::setApplicationVersion(QStringLiteral(NVR_VERSION_STRING));
    // Ties the window to its menu entry, so desktops show the entry's name and icon for it.
    QGuiApplication::setDesktopFileName(QStringLiteral(NVR_DESKTOP_FILE_NAME));
    nvr::res::RegisterResources();
    return nvr::window::RunApplication(argc, argv);
}
