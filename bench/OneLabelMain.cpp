// SPDX-License-Identifier: MIT
// The smallest Qt window program, the floor of whole-process start-up: one dialog holding one
// label, shown until it is ended.
//   nvr-floor-label [WIDTHxHEIGHT]
// With a size the dialog has that fixed size, so that what a window of some size costs the
// program and the X server alone can be told apart from what its contents cost.

#include <cstdio>

#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("NVR Recording Calculator"));
    QLabel label(QStringLiteral("NVR Recording Calculator"), &dialog);
    if (argc > 1) {
        // Read with sscanf rather than anything heavier, which would add its own start-up cost.
        int width = 0;
        int height = 0;
        char rest = 0;
        if (argc > 2 || std::sscanf(argv[1], "%dx%d%c", &width, &height, &rest) != 2 ||
            width <= 0 || height <= 0) {
            std::fprintf(stderr, "usage: nvr-floor-label [WIDTHxHEIGHT]\n");
            return 2;
        }
        dialog.setFixedSize(width, height);
    }
    dialog.show();
    return app.exec();
}
