// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace nvr::window {

// Where a fixed-size window goes on its screen, and how large it is there.
struct ScreenPlacement {
    QPoint position;  // of the frame's top-left corner
    QSize windowSize; // the client area of the window, without the frame
    bool scrollsX = false;
    bool scrollsY = false;
};

// Places a window whose contents need `contents` pixels, framed by `frame`, on a screen whose
// free area is `available`: centred as a dialog opens, and never reaching out of that area. Where
// the contents are larger than the area, the window takes what room there is and scrolls its
// contents (with scroll bars `scrollBarExtent` pixels thick); where they fit, the window is the
// size of its contents.
ScreenPlacement PlaceOnScreen(QSize contents, QMargins frame, QRect available, int scrollBarExtent);

// The same for a top-level `window` on its screen (the primary one while it has none), with the
// frame its window system gives it, or one of a common title bar and border while that is not
// known yet (before the window is first shown). Nothing when there is no screen at all.
std::optional<ScreenPlacement> PlaceOnItsScreen(const QWidget& window, QSize contents,
                                                int scrollBarExtent);

} // namespace nvr::window
