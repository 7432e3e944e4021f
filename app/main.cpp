#include <QGuiApplication>

#include "res/Resources.h"
#include "res/Version.h"
#include "ui/CRPCApp.h"

// The one application object, built before main() runs.
CRPCApp theApp;

int main(int argc, char** argv) {
    QCoreApplication::setApplicationVersion(QStringLiteral(NVR_VERSION_STRING));
    // Ties the window to its menu entry, so desktops show the entry's name and icon for it.
    QGuiApplication::setDesktopFileName(QStringLiteral(NVR_DESKTOP_FILE_NAME));
    nvr::res::RegisterResources();
    return nvr::window::RunApplication(argc, argv);
}
