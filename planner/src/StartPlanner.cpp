// SPDX-License-Identifier: MIT
#include "planner/StartPlanner.h"

#include <QCommandLineParser>

#include "planner/PlannerWindow.h"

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
    window->resize(1000, 680);
    window->show();
    const QStringList files = options.positionalArguments();
    if (!files.isEmpty()) {
        window->OpenFile(files.front());
    }
    return window;
}

} // namespace nvr::planner
