#include "res/Resources.h"

#include <QtGlobal>

#include "res/CalculatorTemplate.h"
#include "res/ControlIds.h"

// The icons live in a static library, where Qt cannot register them by itself. Not in a
// namespace: the macro declares the registration function at the enclosing scope.
static void RegisterIcons() {
    Q_INIT_RESOURCE(icons);
}

const DialogTemplate* FindDialogTemplate(int id) {
    static const bool registered = (RegisterIcons(), true);
    (void)registered;
    if (id == kCalculatorDialogId) {
        return &CalculatorTemplate();
    }
    return nullptr;
}
