// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>

#include <QString>

#include "planner/LoadPlan.h"

class QWidget;

namespace nvr::planner {

// Loads the plan file at `path` on a thread of its own while the window's events go on: the window
// keeps painting, its input held until the plan is there (HoldInput), and once the load has taken
// `progressAfter`, a progress dialog over `window` shows how far it is, with a Cancel button. None
// when the user cancelled, or the program is quitting; the load then ends by itself at its next
// look and nothing of it is kept.
std::optional<LoadedPlan> LoadWithProgress(QWidget& window, const QString& path,
                                           std::chrono::milliseconds progressAfter);

} // namespace nvr::planner
