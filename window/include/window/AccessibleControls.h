// SPDX-License-Identifier: MIT
#pragma once

namespace nvr::window {

// Makes assistive technology see the dialog layer's own controls for what they are: drop-down
// lists named by what they choose with their entry as value, static texts with their text as
// value, automatic radio buttons as radio buttons labelled by the group frame around them, and
// that frame naming the buttons of the group. Installed once; later calls do nothing.
void InstallAccessibleControls();

} // namespace nvr::window
