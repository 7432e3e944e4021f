// SPDX-License-Identifier: MIT
#pragma once

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>

// The start shared by the small X tools that act on one window named on their command line
// (`TOOL WINDOW-ID`): the window and the open display, or the exit status after a message that
// names the tool.
struct XWindowArgument {
    Display* OpenDisplay = nullptr;
    Window Id = 0;
    // 2 for a wrong command line, 1 when the display cannot be opened, else 0.
    int FailureStatus = 0;
};

// The caller closes OpenDisplay when it is set.
inline XWindowArgument OpenXWindowArgument(const char* tool, int argc, char** argv) {
    XWindowArgument argument;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", tool);
        argument.FailureStatus = 2;
        return argument;
    }
    char* end = nullptr;
    argument.Id = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || argument.Id == 0) {
        std::fprintf(stderr, "%s: not a window id: %s\n", tool, argv[1]);
        argument.FailureStatus = 2;
        return argument;
    }
    argument.OpenDisplay = XOpenDisplay(nullptr);
    if (argument.OpenDisplay == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", tool);
        argument.FailureStatus = 1;
    }
    return argument;
}
