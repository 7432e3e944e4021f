// SPDX-License-Identifier: MIT
// Saves a picture of the planner window with a plan open, drawn off screen:
//   nvr-planner-screenshot PLAN.json [file.png] [WIDTHxHEIGHT]   (default: planner.png, 1280x860)

#include <cstdio>

#include <QApplication>
#include <QPixmap>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>

#include "planner/PlannerWindow.h"
#include "planner/VolumeChart.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // Opening the plan adds it to the recent files: kept in a folder that goes with the tool's run.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    if (argc < 2) {
        std::fprintf(stderr, "usage: nvr-planner-screenshot PLAN.json [file.png] [WxH]\n");
        return 2;
    }
    const QString plan = QString::fromLocal8Bit(argv[1]);
    const QString file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("planner.png");
    QSize size(1280, 860);
    if (argc > 3) {
        const QStringList parts = QString::fromLocal8Bit(argv[3]).split('x');
        if (parts.size() == 2) {
            size = QSize(parts[0].toInt(), parts[1].toInt());
        }
    }
    nvr::planner::PlannerWindow window;
    if (!window.OpenFile(plan)) {
        std::fprintf(stderr, "nvr-planner-screenshot: cannot open %s\n", argv[1]);
        return 1;
    }
    window.resize(size);
    window.show();
    QApplication::processEvents();
    // The pictures are built just after their place is first painted, and laid out after that.
    const auto* chart = window.findChild<nvr::planner::VolumeChart*>();
    for (int round = 0; round < 50 && chart != nullptr && !chart->HasViews(); ++round) {
        QApplication::processEvents();
    }
    QApplication::processEvents();
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "nvr-planner-screenshot: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
