// SPDX-License-Identifier: MIT
#include "window/ScreenPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace nvr::window {

namespace {

// A title bar and thin borders, as most window managers draw them.
constexpr QMargins kAssumedFrame(4, 32, 4, 4);

} // namespace

ScreenPlacement PlaceOnScreen(QSize contents, QMargins frame, QRect available,
                              int scrollBarExtent) {
    ScreenPlacement placement;
    const QSize room = available.size().shrunkBy(frame);
    // A scroll bar in one direction takes room from the other, which may then need one too.
    placement.scrollsY = contents.height() > room.height();
    placement.scrollsX =
        contents.width() + (placement.scrollsY ? scrollBarExtent : 0) > room.width();
    if (placement.scrollsX && !placement.scrollsY) {
        placement.scrollsY = contents.height() + scrollBarExtent > room.height();
    }
    const QSize wanted(contents.width() + (placement.scrollsY ? scrollBarExtent : 0),
                       contents.height() + (placement.scrollsX ? scrollBarExtent : 0));
    placement.windowSize = wanted.boundedTo(room).expandedTo(QSize(1, 1));

    // Centred as before: the client area's rectangle centred on the free area, the frame's corner
    // put there. Then pulled back inside wherever the frame would leave the area.
    QRect client(QPoint(), placement.windowSize);
    client.moveCenter(available.center());
    const QSize outer = placement.windowSize.grownBy(frame);
    const int x =
        std::max(available.left(),
                 std::min(client.left(), available.left() + available.width() - outer.width()));
    const int y =
        std::max(available.top(),
                 std::min(client.top(), available.top() + available.height() - outer.height()));
    placement.position = QPoint(x, y);
    return placement;
}

std::optional<ScreenPlacement> PlaceOnItsScreen(const QWidget& window, QSize contents,
                                                int scrollBarExtent) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return std::nullopt;
    }
    QMargins frame;
    if (const QWindow* native = window.windowHandle()) {
        frame = native->frameMargins();
    }
    if (frame.isNull()) {
        frame = kAssumedFrame;
    }
    return PlaceOnScreen(contents, frame, screen->availableGeometry(), scrollBarExtent);
}

} // namespace nvr::window
