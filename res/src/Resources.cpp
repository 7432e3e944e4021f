// SPDX-License-Identifier: MIT
#include "res/Resources.h"

#include <QtGlobal>

#include "CalculatorTemplate.h"
#include "res/ControlIds.h"

// At global scope: the macro declares the registration function where it stands.
static void InitIconResource() {
    Q_INIT_RESOURCE(icons);
}

namespace nvr::res {

void RegisterResources() {
    InitIconResource();
}

const window::DialogTemplate* FindDialogTemplate(int id) {
    if (id == kCalculatorDialogId) {
        return &CalculatorTemplate();
    }
    return nullptr;
}

} // namespace nvr::res
