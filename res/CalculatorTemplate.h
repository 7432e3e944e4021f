#pragma once

#include "window/DialogTemplate.h"

// Template 102, the calculator window: 175 controls in creation order.
const DialogTemplate& CalculatorTemplate();
