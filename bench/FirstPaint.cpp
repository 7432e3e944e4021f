// SPDX-License-Identifier: MIT
#include "bench/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

// Notes the window's own paint event. Qt paints a window's children in the same pass right
// after the window, so once the event round that delivered it returns the whole frame is done.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

constexpr int kMaxEventRounds = 1000;

} // namespace

bool ShowAndWaitForFirstPaint(QWidget& window) {
    PaintWatch watch;
    window.installEventFilter(&watch);
    window.show();
    for (int round = 0; round < kMaxEventRounds && !watch.painted; ++round) {
        QCoreApplication::processEvents();
    }
    window.removeEventFilter(&watch);
    return watch.painted;
}
