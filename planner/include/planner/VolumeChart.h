// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include <QColor>
#include <QList>
#include <QWidget>

class QChartView;
class QHBoxLayout;
class QTableWidget;

namespace nvr::planner {

class DaysChartView;
class DaysFiguresTable;
class DaysFiguresModel;
class PlanDocument;
struct ChartFigures;
struct PlanChange;

// The pictures beside the figures: the current recorder's cameras as shares of its daily volume,
// and every recorder's days held against its retention target. Redrawn after every edit, in the
// palette's colours. Below each, its figures as a table, which keyboard and screen readers reach.
class VolumeChart : public QWidget {
    Q_OBJECT

public:
    explicit VolumeChart(PlanDocument& document, QWidget* parent = nullptr);

    // Whether the share chart is built yet: that happens just after this place is first painted.
    bool HasViews() const { return m_share != nullptr; }
    // The days chart's bars and their figures, as it paints them and its table shows them.
    const DaysFiguresModel& DaysFigures() const { return *m_days; }
    // Whether the figures table has measured every recorder's name: those of a large plan are
    // measured between turns of the event loop after it opens.
    bool DaysNamesMeasured() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildViews();
    void ColourCharts();
    void Refresh();
    void RefreshShare();
    void RefreshRetention();
    // Puts the bars and rows of the recorders an edit changed on their new figures; false when
    // the edit gave or took a recorder's figures, and so its bar and row.
    bool RefreshRetentionBars(const PlanChange& change);
    void OnChanged(const PlanChange& change);

    PlanDocument& m_document;
    QHBoxLayout* m_layout = nullptr;
    // An empty stand-in of the share chart's size until it is built.
    QWidget* m_placeholder = nullptr;
    bool m_buildQueued = false;
    QChartView* m_share = nullptr;
    QTableWidget* m_shareFigures = nullptr;
    DaysFiguresModel* m_days = nullptr;
    DaysChartView* m_daysChart = nullptr;
    DaysFiguresTable* m_daysFigures = nullptr;
    // Which recorders have a bar and a row, as last drawn.
    std::vector<bool> m_withFigures;
};

} // namespace nvr::planner
