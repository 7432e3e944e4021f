#pragma once

#include "window/WindowCtl.h"

// A static text control.
class StaticCtl : public WindowCtl {
    Q_OBJECT
};
