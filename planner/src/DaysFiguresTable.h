// SPDX-License-Identifier: MIT
#pragma once

#include <QTableView>

namespace nvr::planner {

class DaysFiguresModel;

// The days chart's figures in words, a row for each recorder of thousands: rows of one height and
// figures' columns of one width, so that nothing is measured row by row, and the names' column
// as wide as the longest name, so that every name shows whole (the table scrolls sideways where
// the window is narrower). Names are measured when they change: all of them when the rows are
// filled anew, the changed row's when one changes.
class DaysFiguresTable : public QTableView {
    Q_OBJECT

public:
    explicit DaysFiguresTable(DaysFiguresModel& model, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The figures' columns as wide as the widest figure or their heading, in the table's font.
    void MeasureFigures();
    // The width a name's cell takes to show it whole.
    int CellWidth(const QString& name) const;
    void MeasureNames();
    void MeasureRows(int first, int last);
    // The names' column as wide as the longest name, or as the room the figures leave.
    void FitNameColumn();
    void FitRows();

    DaysFiguresModel& m_model;
    int m_longest = 0;     // the width of the longest name's cell
    int m_longestRow = -1; // its row
};

} // namespace nvr::planner
