// SPDX-License-Identifier: MIT
// Asks an X window to close the way a window manager does when the user clicks its close box:
// a WM_DELETE_WINDOW client message.
//   wm-delete-window WINDOW-ID

#include <X11/Xlib.h>

#include "tests/support/XWindowArgument.h"

int main(int argc, char** argv) {
    const XWindowArgument argument = OpenXWindowArgument("wm-delete-window", argc, argv);
    if (argument.OpenDisplay == nullptr) {
        return argument.FailureStatus;
    }
    Display* display = argument.OpenDisplay;
    const Window window = argument.Id;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent != 0 ? 0 : 1;
}
