// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "window/DialogTemplate.h"

class QDialog;

// The calculator window as a plain Qt program would build it: the template's controls created
// straight on Qt widgets and put into the window's first state (8 channels at their starting
// entries, "2 TB" from the list), with none of our dialog layer in between. It shows what the
// toolkit itself costs, the floor that our own start-up is measured against.
std::unique_ptr<QDialog> BuildFloorWindow(const nvr::window::DialogTemplate& dialogTemplate);
