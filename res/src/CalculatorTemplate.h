// SPDX-License-Identifier: MIT
#pragma once

#include "window/DialogTemplate.h"

namespace nvr::res {

// Template 102, the calculator window: 175 controls in creation order.
const window::DialogTemplate& CalculatorTemplate();

} // namespace nvr::res
