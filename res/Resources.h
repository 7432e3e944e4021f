#pragma once

#include "window/DialogTemplate.h"

// The program's resources: its window templates and its icon groups.

// Template `id`, or null when the program has none with that id. The first call also makes the
// icon groups reachable through Qt's resource system (":/icons/<group>/").
const DialogTemplate* FindDialogTemplate(int id);
