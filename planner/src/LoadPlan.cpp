// SPDX-License-Identifier: MIT
#include "planner/LoadPlan.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QtConcurrent/QtConcurrentMap>

#include "plan/PlanJson.h"

namespace nvr::planner {

namespace {

// Recorders evaluated between two looks at whether the load is still wanted: a few milliseconds'
// work.
constexpr std::size_t kRecordersAtOnce = 256;

QString Tr(const char* text) {
    return QCoreApplication::translate("nvr::planner::PlanDocument", text);
}

} // namespace

std::optional<LoadedPlan> LoadPlan(const QString& path, LoadProgress& progress) {
    LoadedPlan loaded;
    if (const std::string reason =
            ReadRegularFile(QFile::encodeName(path).toStdString(), loaded.bytes, &loaded.stamp);
        !reason.empty()) {
        loaded.faults << Tr("Cannot read %1: %2").arg(path, QString::fromLocal8Bit(reason.c_str()));
        return loaded;
    }
    if (progress.cancelled) {
        return std::nullopt;
    }
    plan::PlanFile file = plan::ReadPlanFile(loaded.bytes);
    if (!file.CanBeEdited()) {
        for (const plan::PlanError& error : file.AllFaults()) {
            loaded.faults << QString::fromStdString(error.Text());
        }
        return loaded;
    }
    loaded.plan = std::move(*file.plan);
    loaded.shape = std::move(file.shape);
    const std::size_t count = loaded.plan.recorders.size();
    progress.recorders = count;
    // The plan-wide faults, which look at every recorder, once; and a place for each recorder's.
    EvaluatePlanWide(loaded.evaluation, loaded.plan);
    // Each recorder's figures rest on it alone: parts of the plan are evaluated side by side, on
    // as many threads of the pool as are free, each part into its own places.
    std::vector<std::size_t> parts;
    for (std::size_t first = 0; first < count; first += kRecordersAtOnce) {
        parts.push_back(first);
    }
    QtConcurrent::blockingMap(parts, [&loaded, &progress, count](std::size_t first) {
        if (progress.cancelled) {
            return;
        }
        const std::size_t end = std::min(count, first + kRecordersAtOnce);
        EvaluateRecorders(loaded.evaluation, loaded.plan, first, end);
        progress.evaluated += end - first;
    });
    if (progress.cancelled) {
        return std::nullopt;
    }
    return loaded;
}

} // namespace nvr::planner
