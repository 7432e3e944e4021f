// SPDX-License-Identifier: MIT
// Prints a hash of what an X window shows, so that a script can tell whether an input changed
// the picture (a click that missed changes nothing).
//   window-picture-hash WINDOW-ID

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdint>
#include <cstdio>

#include "tests/support/XWindowArgument.h"

int main(int argc, char** argv) {
    const XWindowArgument argument = OpenXWindowArgument("window-picture-hash", argc, argv);
    if (argument.OpenDisplay == nullptr) {
        return argument.FailureStatus;
    }
    Display* display = argument.OpenDisplay;
    const Window window = argument.Id;
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) != 0) {
        image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    }
    if (image == nullptr) {
        std::fprintf(stderr, "window-picture-hash: cannot read window %s\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    // FNV-1a over the pixels, row by row.
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            hash = (hash ^ XGetPixel(image, x, y)) * 1099511628211ull;
        }
    }
    std::printf("%016llx\n", static_cast<unsigned long long>(hash));
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
