// SPDX-License-Identifier: MIT
// nvr-planner [PLAN.json]: the planner window, with the plan file given opened.

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include "planner/PlannerWindow.h"
#include "res/Version.h"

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

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Plans the recording storage of network video recorders."));
    options.addHelpOption();
    options.addVersionOption();
    options.addPositionalArgument(
        QStringLiteral("plan"),
        QStringLiteral("A plan file to open (JSON, as nvr-estimate reads)."),
        QStringLiteral("[PLAN.json]"));
    options.process(application);

    nvr::planner::PlannerWindow window;
    window.resize(1000, 680);
    window.show();
    const QStringList files = options.positionalArguments();
    if (!files.isEmpty()) {
        window.OpenFile(files.front());
    }
    return QApplication::exec();
}
