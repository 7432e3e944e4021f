// SPDX-License-Identifier: MIT
#include "tests/planner/PaintedText.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

namespace nvr::planner::test {

namespace {

// An engine that keeps each run of text it is given, with where it goes, and draws nothing.
class TextEngine : public QPaintEngine {
public:
    explicit TextEngine(QList<PaintedRun>& runs) : QPaintEngine(AllFeatures), m_runs(runs) {}

    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& changed) override {
        if ((changed.state() & DirtyTransform) != 0) {
            m_transform = changed.transform();
        }
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        // The painter gives the baseline point, so the box's top is the ascent above it and its
        // height is ascent plus descent: at (10, 20) with ascent 12, descent 4 and width 50 the
        // box is (10, 8, 50, 16) before the painter's transform maps it.
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        m_runs.push_back({item.text(), m_transform.mapRect(box)});
    }
    // Pictures and shapes are dropped, so only text is recorded.
    void drawPixmap(const QRectF& /*to*/, const QPixmap& /*pixmap*/,
                    const QRectF& /*from*/) override {}
    void drawPolygon(const QPointF* /*points*/, int /*count*/, PolygonDrawMode /*mode*/) override {}
    void drawPolygon(const QPoint* /*points*/, int /*count*/, PolygonDrawMode /*mode*/) override {}
    void drawPath(const QPainterPath& /*path*/) override {}
    Type type() const override { return User; }

private:
    // A reference to the caller's list, which therefore must outlive the engine.
    QList<PaintedRun>& m_runs;
    // Only the transform is kept, since it is all that is needed to place each run; it starts as
    // the identity until the painter reports a change.
    QTransform m_transform;
};

// A device of the widget's size and resolution, so that text is laid out as on the screen.
class TextDevice : public QPaintDevice {
public:
    TextDevice(const QWidget& widget, QList<PaintedRun>& runs) : m_widget(widget), m_engine(runs) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // Sizes and resolutions come from the widget, so fonts are measured as they are on screen. The
    // pixel ratio is fixed at 1, so boxes are in the widget's logical pixels. Any other metric
    // reads as 0.
    int metric(PaintDeviceMetric which) const override {
        switch (which) {
        case PdmWidth:
            return m_widget.width();
        case PdmHeight:
            return m_widget.height();
        case PdmWidthMM:
            return m_widget.widthMM();
        case PdmHeightMM:
            return m_widget.heightMM();
        case PdmNumColors:
            return m_widget.colorCount();
        case PdmDepth:
            return m_widget.depth();
        case PdmDpiX:
            return m_widget.logicalDpiX();
        case PdmDpiY:
            return m_widget.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_widget.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_widget.physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    const QWidget& m_widget;
    // It is mutable because paintEngine() is const but must hand out a writable engine.
    mutable TextEngine m_engine;
};

} // namespace

// Rendering fills the runs before it returns, in the order they were drawn, while the device and
// its engine still live on the stack.
QList<PaintedRun> PaintedText(QWidget& widget) {
    QList<PaintedRun> runs;
    TextDevice device(widget, runs);
    widget.render(&device);
    return runs;
}

} // namespace nvr::planner::test
