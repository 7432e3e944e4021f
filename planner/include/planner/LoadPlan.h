// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

#include <QString>
#include <QStringList>

#include "plan/FileShape.h"
#include "plan/Plan.h"
#include "plan/RegularFile.h"
#include "planner/PlanEvaluation.h"

namespace nvr::planner {

// A plan file read and evaluated, for a document to take over as it is: made on a thread of its
// own beside the window's, it holds everything it needs and shares nothing.
struct LoadedPlan {
    // The file holds no plan this program could have written: why, one line each. Empty when
    // there is a plan, with faults of its values or without.
    QStringList faults;
    plan::Plan plan;
    PlanEvaluation evaluation;
    // The file as read: its shape, stamp and contents.
    plan::FileShape shape;
    plan::FileStamp stamp;
    std::string bytes;
};

// How far a load has come, for a progress bar on another thread; and the word to stop.
struct LoadProgress {
    std::atomic<std::size_t> evaluated{0};
    std::atomic<std::size_t> recorders{0}; // 0 while the file is read
    std::atomic<bool> cancelled{false};
};

// Reads the plan file at `path` and evaluates its recorders, a few hundred at a time, telling
// `progress` how far it is. None when `progress` was cancelled before it was done.
std::optional<LoadedPlan> LoadPlan(const QString& path, LoadProgress& progress);

} // namespace nvr::planner
