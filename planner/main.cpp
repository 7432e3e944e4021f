// SPDX-License-Identifier: MIT
// nvr-planner [PLAN.json]: the planner window, with the plan file given opened.

#include <memory>

#include <QApplication>
#include <QIcon>

#include "planner/PlannerWindow.h"
#include "planner/StartPlanner.h"
#include "res/Version.h"

// Starts the planner. The application's names, version and desktop file name are set first, for
// whatever reads them later: settings, the --version answer, the window system. One icon holds the
// bundled sizes from 16 to 256 pixels. `window` holds the planner window returned by StartPlanner
// until the event loop ends.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("nvr-calculator"));
    QApplication::setApplicationName(QStringLiteral("nvr-planner"));
    QApplication::setApplicationDisplayName(QStringLiteral("NVR Storage Planner"));
    QApplication::setApplicationVersion(QStringLiteral(NVR_VERSION_STRING));
    QApplication::setDesktopFileName(QStringLiteral(NVR_PLANNER_DESKTOP_FILE_NAME));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/planner/icon-%1.png").arg(size));
    }
    QApplication::setWindowIcon(icon);

    const std::unique_ptr<nvr::planner::PlannerWindow> window =
        nvr::planner::StartPlanner(QApplication::arguments());
    return QApplication::exec();
}
