// SPDX-License-Identifier: MIT
// Prints where each control of the calculator window lies, in pixels from the top-left corner of
// the window's client area, one line a control: "id x y width height". The leak check aims its
// clicks at the real program's window with these; run it on the same display, so that the fonts,
// and with them the dialog units, are the same.

#include <cstdio>

#include <QApplication>
#include <QDialog>

#include "res/Resources.h"
#include "ui/CRPCDlg.h"

int main(int argc, char** argv) {
    nvr::res::RegisterResources();
    QApplication application(argc, argv);
    CRPCDlg dialog;
    if (!dialog.Create()) {
        std::fprintf(stderr, "nvr-control-positions: the window could not be made\n");
        return 1;
    }
    QDialog* window = dialog.Window();
    window->show();
    QApplication::processEvents();
    for (const nvr::window::ControlTemplate& control : dialog.Template().controls) {
        const QWidget* widget = dialog.ControlWidget(control.id);
        if (widget == nullptr) {
            continue;
        }
        const QPoint at = widget->mapTo(window, QPoint(0, 0));
        std::printf("%d %d %d %d %d\n", control.id, at.x(), at.y(), widget->width(),
                    widget->height());
    }
    return 0;
}
