// Saves a picture of the calculator window as it stands after start-up, drawn off screen:
//   nvr-screenshot [file.png]      (default: window.png)

#include <cstdio>

#include <QApplication>
#include <QDialog>
#include <QPixmap>

#include "ui/CRPCDlg.h"
#include "window/GraphicsService.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("window.png");

    const GraphicsService::Token token = GraphicsService::Startup();
    int status = 0;
    {
        CRPCDlg dialog;
        dialog.Create();
        dialog.Window()->show();
        QApplication::processEvents();
        if (!dialog.Window()->grab().save(file)) {
            std::fprintf(stderr, "nvr-screenshot: cannot write %s\n", qPrintable(file));
            status = 1;
        }
    }
    GraphicsService::Shutdown(token);
    return status;
}
