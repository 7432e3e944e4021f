#pragma once

#include "window/DialogTemplate.h"

inline constexpr int kCalculatorTemplateId = 102;

// Template 102, the calculator window: 175 controls in creation order.
const DialogTemplate& CalculatorTemplate();
