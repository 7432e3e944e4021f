// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QStringList>

namespace nvr::planner {

class PlannerWindow;

// The planner as its program starts: the arguments read (--help and --version answered and the
// process ended, as QCommandLineParser does), the window shown, and a plan file given opened; a
// file that cannot be opened says why in the window, which then holds a new plan.
std::unique_ptr<PlannerWindow> StartPlanner(const QStringList& arguments);

} // namespace nvr::planner
