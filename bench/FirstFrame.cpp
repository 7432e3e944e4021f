// SPDX-License-Identifier: MIT
// Whole-process start-up as the X server sees it:
//   nvr-first-frame PROGRAM [ARGUMENT...]
// starts PROGRAM on the display in DISPLAY, waits for the first picture drawn into one of its
// shown top-level windows (reported by the DAMAGE extension), ends it with SIGTERM and prints the
// milliseconds from starting it to that picture, the processor time it had used by its end
// (user and system, all threads) and the size of the painted window (WIDTHxHEIGHT) on one line.
// Meant for a display of its own on which nothing else draws. Exit status 1 when the program ends,
// or shows nothing painted within 30 seconds, or the display lacks DAMAGE; 2 on wrong usage.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kTimeoutMs = 30000;

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A window the program made may be gone, or take no drawing (input only), before its damage
// object is made; neither concerns the measurement.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

bool ChildEnded(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

// Ends the program and returns the processor milliseconds it used.
double EndChild(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "nvr-first-frame: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "nvr-first-frame: the display has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    const int connection = ConnectionNumber(display);
    fcntl(connection, F_SETFD, FD_CLOEXEC);
    // Top-level windows are the root's children: their making and showing are reported here.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "nvr-first-frame: cannot start %s\n", argv[1]);
        return 1;
    }

    std::set<Window> shown;
    double painted = -1.0;
    bool ended = false;
    XRectangle window{};
    while (painted < 0) {
        if (XPending(display) == 0) {
            pollfd wait{connection, POLLIN, 0};
            const int left = kTimeoutMs - static_cast<int>(NowMs() - start);
            if (left <= 0) {
                break;
            }
            if (ChildEnded(child)) {
                // Reaped here: asked again below, waitpid would no longer know the child.
                ended = true;
                break;
            }
            poll(&wait, 1, std::min(left, 100));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            // Watched from its making on, so that no drawing right after it is shown is missed.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(display);
        } else if (event.type == MapNotify) {
            shown.insert(event.xmap.window);
        } else if (event.type == UnmapNotify) {
            shown.erase(event.xunmap.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (shown.count(damage.drawable) != 0) {
                painted = NowMs();
                window = damage.geometry;
            }
        }
    }
    if (painted < 0) {
        ended = ended || ChildEnded(child);
        std::fprintf(stderr, "nvr-first-frame: %s %s\n", argv[1],
                     ended ? "ended before it showed a painted window"
                           : "showed no painted window in time");
        if (!ended) {
            EndChild(child);
        }
        return 1;
    }
    const double processor = EndChild(child);
    std::printf("%.3f %.3f %dx%d\n", painted - start, processor, window.width, window.height);
    XCloseDisplay(display);
    return 0;
}
