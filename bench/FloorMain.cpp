// The floor window on its own, for measuring what the toolkit alone needs in memory: the
// calculator's window built on plain Qt widgets, shown until it is closed.

#include <QApplication>
#include <QDialog>

#include "bench/FloorWindow.h"
#include "res/Resources.h"
#include "res/ControlIds.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto window = BuildFloorWindow(*FindDialogTemplate(kCalculatorDialogId));
    window->show();
    return app.exec();
}
