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

namespace {

constexpr std::string_view kUsage =
    "Usage: nvr-calculator [Qt option]...\n"
    "       nvr-calculator --help | --version\n"
    "Opens the NVR Recording Calculator: lay out 4, 8 or 16 camera channels and see how much\n"
    "disk space their recording fills and how long a hard disk lasts.\n"
    "\n"
    "  -h, --help   print this text and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Every other argument goes to Qt, for example -platform NAME, -display DISPLAY or\n"
    "-style NAME. Without a display, start it under Xvfb: xvfb-run -a nvr-calculator\n"
    "See nvr-calculator(1).\n";

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status =
            AnswerOwnOptions(argc, argv, std::cout, {"nvr-calculator", kUsage})) {
        return *status;
    }
    ExitPlainlyWithoutDisplay("nvr-calculator");
    QCoreApplication::setApplicationVersion(QStringLiteral(NVR_VERSION_STRING));
    // Ties the window to its menu entry, so desktops show the entry's name and icon for it.
    QGuiApplication::setDesktopFileName(QStringLiteral(NVR_DESKTOP_FILE_NAME));
    nvr::res::RegisterResources();
    return nvr::window::RunApplication(argc, argv);
}
