// SPDX-License-Identifier: MIT
#include "planner/LoadPlan.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QtConcurrent/QtConcurrentMap>

#include "plan/PlanJson.h"
#include "plan/RegularFile.h"

namespace nvr::planner {

namespace {

// Recorders evaluated between two looks at whether the load is still wanted: a few milliseconds'
// work.
constexpr std::size_t kRecordersAtOnce = 256;

QString Tr(const char* text) {
    return QCoreApplication::translate("nvr::planner::PlanDocument", text);
}

// Why the file was not read, in the planner's words: "a folder, not a file", "not a regular file",
// or the system's reason ("Permission denied").
QString NotReadReason(const plan::FileContents& contents) {
    if (contents.notRegular) {
        return *contents.notRegular == plan::NotRegular::Folder ? Tr("a folder, not a file")
                                                                : Tr("not a regular file");
    }
    return QString::fromLocal8Bit(std::generic_category().message(contents.error).c_str());
}

} // namespace

std::optional<LoadedPlan> LoadPlan(const QString& path, LoadProgress& progress) {
    LoadedPlan loaded;
    plan::FileContents contents = plan::ReadRegularFile(QFile::encodeName(path).toStdString());
    if (!contents.text) {
        loaded.faults << Tr("Cannot read %1: %2").arg(path, NotReadReason(contents));
        return loaded;
    }
    loaded.bytes = std::move(*contents.text);
    loaded.stamp = contents.stamp;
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
