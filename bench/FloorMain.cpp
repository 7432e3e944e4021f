// SPDX-License-Identifier: MIT
// The floor window on its own, for measuring what the toolkit alone needs in memory: the
// calculator's window built on plain Qt widgets, shown until it is closed.

#include <QApplication>
#include <QDialog>

#include "bench/FloorWindow.h"
#include "res/ControlIds.h"
#include "res/Resources.h"

int main(int argc, char** argv) {
    nvr::res::RegisterResources();
    QApplication app(argc, argv);
    const auto window =
        BuildFloorWindow(*nvr::res::FindDialogTemplate(nvr::res::kCalculatorDialogId));
    window->show();
    return app.exec();
}
