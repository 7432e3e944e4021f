// SPDX-License-Identifier: MIT
// The smallest Qt window program, the floor of whole-process start-up: one dialog holding one
// label, shown until it is ended.

#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("NVR Recording Calculator"));
    QLabel label(QStringLiteral("NVR Recording Calculator"), &dialog);
    dialog.show();
    return app.exec();
}
