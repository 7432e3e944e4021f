// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include <QRectF>
#include <QWidget>

#include "planner/DaysChart.h"

class QScrollBar;

namespace nvr::planner {

class DaysFiguresModel;

// The days chart in the window: it paints only the recorders in view, as many as fit at a width
// that keeps their bars apart and their names whole, and scrolls sideways through the others. The
// pointer over a recorder's bars shows its name in full and its figures.
class DaysChartView : public QWidget {
    Q_OBJECT

public:
    explicit DaysChartView(const DaysFiguresModel& model, QWidget* parent = nullptr);

    // The first recorder in view, and how many are.
    std::size_t First() const;
    std::size_t Shown() const;
    // Where the chart is painted: the widget, less the scroll bar when there is one.
    QRectF ChartArea() const;
    // Where its parts are painted for the recorders in view.
    DaysChartLayout Layout() const;
    QScrollBar& ScrollBar() { return *m_scroll; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The scroll bar's range for the bars there are and the room there is.
    void FitScrollBar();

    const DaysFiguresModel& m_model;
    QScrollBar* m_scroll = nullptr;
};

} // namespace nvr::planner
