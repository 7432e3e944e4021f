// SPDX-License-Identifier: MIT
#pragma once

#include "window/DialogTemplate.h"

// The program's resources: its window templates and its icon groups.

namespace nvr::res {

// Makes the icon groups reachable through Qt's resource system (":/icons/<group>/"). The icons
// live in a static library, where Qt cannot register them by itself: every program and test main
// calls this once at its start, before any icon is loaded.
void RegisterResources();

// Template `id`, or null when the program has none with that id.
const window::DialogTemplate* FindDialogTemplate(int id);

} // namespace nvr::res
