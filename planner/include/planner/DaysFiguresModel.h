// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include <QAbstractTableModel>

#include "planner/DaysChart.h"

namespace nvr::planner {

// The days chart's bars, as the chart paints them and as a table of their figures in words for
// keyboard and screen readers: a row for each recorder with figures. A change of one bar changes
// its one row.
class DaysFiguresModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    const std::vector<DaysBar>& Bars() const { return m_bars; }
    // The most days of any bar, and at least one: the chart's scale rests on it.
    double Highest() const { return m_highest; }

    // All bars anew.
    void SetBars(std::vector<DaysBar> bars);
    // Bar `row` on new figures; nothing is said when they are the same.
    void SetBar(std::size_t row, DaysBar bar);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<DaysBar> m_bars;
    double m_highest = 1.0;
};

} // namespace nvr::planner
