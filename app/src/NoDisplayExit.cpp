// SPDX-License-Identifier: MIT
#include "app/NoDisplayExit.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler g_previous = nullptr;
bool g_noDisplay = false;
const char* g_program = "";

// Qt's xcb plugin reports a display it cannot open under this category; the platform plugin
// loader then reports the plugin as unusable, and the start ends in a fatal message.
void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::string_view category = context.category != nullptr ? context.category : "";
    if (category == "qt.qpa.xcb" &&
        message.contains(QLatin1String("could not connect to display"))) {
        g_noDisplay = true;
        return;
    }
    if (g_noDisplay && category == "qt.qpa.plugin") {
        return;
    }
    if (g_noDisplay && type == QtFatalMsg) {
        std::fprintf(stderr,
                     "%s: no display found; start it in a desktop session, or without one under "
                     "Xvfb: xvfb-run -a %s\n",
                     g_program, g_program);
        std::fflush(stderr);
        // Still inside QApplication's constructor: leave without running destructors.
        std::_Exit(1);
    }
    g_previous(type, context, message);
}

} // namespace

void ExitPlainlyWithoutDisplay(const char* program) {
    g_program = program;
    g_previous = qInstallMessageHandler(Filter);
}
