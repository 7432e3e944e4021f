// SPDX-License-Identifier: MIT
// Saves a picture of the calculator window, drawn off screen:
//   nvr-screenshot [--calculate] [file.png]      (default: window.png)
// As it stands after start-up, or with --calculate after one press of CALCULATE.

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QDialog>
#include <QPixmap>

#include "res/Resources.h"
#include "ui/CRPCDlg.h"
#include "window/GraphicsService.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    nvr::res::RegisterResources();
    QApplication application(argc, argv);
    bool calculate = false;
    QString file = QStringLiteral("window.png");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--calculate") == 0) {
            calculate = true;
        } else {
            file = QString::fromLocal8Bit(argv[i]);
        }
    }

    namespace GraphicsService = nvr::window::GraphicsService;
    const GraphicsService::Token token = GraphicsService::Startup();
    int status = 0;
    {
        CRPCDlg dialog;
        dialog.Create();
        dialog.Window()->show();
        if (calculate) {
            // As a click on CALCULATE reaches the window: through its message map.
            dialog.SendCommand(nvr::window::Notification::Clicked, nvr::res::ControlId::Calculate);
        }
        QApplication::processEvents();
        if (!dialog.Window()->grab().save(file)) {
            std::fprintf(stderr, "nvr-screenshot: cannot write %s\n", qPrintable(file));
            status = 1;
        }
    }
    GraphicsService::Shutdown(token);
    return status;
}
