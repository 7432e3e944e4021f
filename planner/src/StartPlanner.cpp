// SPDX-License-Identifier: MIT
#include "planner/StartPlanner.h"

#include <QCommandLineParser>

#include "planner/PlannerWindow.h"
#include "window/ScreenPlacement.h"

namespace nvr::planner {

std::unique_ptr<PlannerWindow> StartPlanner(const QStringList& arguments) {
    QCommandLineParser options;
    options.setApplicationDescription(
        QObject::tr("Plans the recording storage of network video recorders."));
    options.addHelpOption();
    options.addVersionOption();
    options.addPositionalArgument(QStringLiteral("plan"),
                                  QObject::tr("A plan file to open (JSON, as nvr-estimate reads)."),
                                  QStringLiteral("[PLAN.json]"));
    options.process(arguments);

    auto window = std::make_unique<PlannerWindow>();
    // The size the window asks for where the screen has room; within the screen's free area where
    // it has not (the page of the chosen recorder scrolls what does not fit).
    const QSize wanted(1000, 680);
    if (const auto placement = nvr::window::PlaceOnItsScreen(*window, wanted, 0)) {
        window->resize(placement->windowSize);
        window->move(placement->position);
    } else {
        window->resize(wanted);
    }
    window->show();
    const QStringList files = options.positionalArguments();
    if (!files.isEmpty()) {
        window->OpenFile(files.front());
    }
    return window;
}

} // namespace nvr::planner
