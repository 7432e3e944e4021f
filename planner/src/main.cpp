// SPDX-License-Identifier: MIT
// nvr-planner [PLAN.json]: the planner window, with the plan file given opened.

#include <iostream>
#include <memory>

#include <QApplication>
#include <QIcon>

#include "app/CommandLine.h"
#include "app/NoDisplayExit.h"
#include "planner/PlannerWindow.h"
#include "planner/StartPlanner.h"
#include "res/Version.h"
#include "window/AccessibleControls.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: nvr-planner [Qt option]... [PLAN.json]\n"
    "       nvr-planner --help | --version\n"
    "Plans the recording storage of network video recorders: their cameras, disks and how long\n"
    "the disks keep the recordings. PLAN.json is a plan file to open, as nvr-estimate reads.\n"
    "\n"
    "  -h, --help   print this text and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Every other argument goes to Qt, for example -platform NAME, -display DISPLAY or\n"
    "-style NAME. Without a display, start it under Xvfb: xvfb-run -a nvr-planner\n"
    "See nvr-planner(1).\n";

} // namespace

int main(int argc, char** argv) {
    // When AnswerOwnOptions returns a status, the program ends with it before any Qt object
    // exists; only an empty optional goes on to start the window.
    if (const std::optional<int> status =
            AnswerOwnOptions(argc, argv, std::cout, {"nvr-planner", kUsage})) {
        return *status;
    }
    // Called before QApplication is built, so it acts while the arguments are still untouched by
    // Qt.
    ExitPlainlyWithoutDisplay("nvr-planner");
    QApplication application(argc, argv);
    // Screen readers read the figures as the values of their fields, from the first window on.
    nvr::window::InstallAccessibleControls();
    // The application names are set before StartPlanner builds the window, so everything the
    // window creates already sees them.
    QApplication::setOrganizationName(QStringLiteral("nvr-calculator"));
    QApplication::setApplicationName(QStringLiteral("nvr-planner"));
    QApplication::setApplicationDisplayName(QStringLiteral("NVR Storage Planner"));
    QApplication::setApplicationVersion(QStringLiteral(NVR_VERSION_STRING));
    QApplication::setDesktopFileName(QStringLiteral(NVR_PLANNER_DESKTOP_FILE_NAME));
    QIcon icon;
    // One PNG per size is added to a single QIcon, which hands each place the file nearest the
    // size it asks for.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/planner/icon-%1.png").arg(size));
    }
    QApplication::setWindowIcon(icon);

    // Declared after the application, the window is destroyed first, while QApplication still
    // exists; the unique_ptr keeps it alive through exec.
    const std::unique_ptr<nvr::planner::PlannerWindow> window =
        nvr::planner::StartPlanner(QApplication::arguments());
    return QApplication::exec();
}
