// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QWidget;

// The words a widget paints, as its painter hands them to the paint device: each run of text with
// where it went. What a sighted user reads, short of the pixels: a name cut short shows here with
// its ellipsis, a name wrapped as its lines.
namespace nvr::planner::test {

struct PaintedRun {
    QString text;
    QRectF box; // in the widget's coordinates: the run's advance across, the font's height down
};

// The runs `widget` and its children paint, in the order painted.
QList<PaintedRun> PaintedText(QWidget& widget);

} // namespace nvr::planner::test
