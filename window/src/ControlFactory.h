// SPDX-License-Identifier: MIT
#pragma once

#include "window/DialogTemplate.h"
#include "window/DialogUnits.h"

class QWidget;

namespace nvr::window {

// Creates the widget of one template control on `parent`, placed and sized in pixels, with the
// template's style: visibility, enabled state, tab stop, alignment, frame, read-only. Its object
// name is its id and its accessible name the template's description, where it has one.
QWidget* CreateControl(const ControlTemplate& control, QWidget* parent, const DialogUnits& units);

} // namespace nvr::window
