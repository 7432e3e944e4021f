// SPDX-License-Identifier: MIT
#pragma once

#include <QTableView>

namespace nvr::planner {

class DaysFiguresModel;

// The days chart's figures in words, a row for each recorder of thousands: rows of one height and
// figures' columns of one width, so that nothing is measured row by row, and the names' column
// as wide as the longest name, so that every name shows whole (the table scrolls sideways where
// the window is narrower). Names are measured when they change: all of them when the rows are
// filled anew, the changed row's when one changes. Thousands of names are measured a few hundred
// at a time between turns of the event loop, so that the window goes on answering while a large
// plan opens; the rows in view are measured first, whenever the table scrolls or grows.
class DaysFiguresTable : public QTableView {
    Q_OBJECT

public:
    explicit DaysFiguresTable(DaysFiguresModel& model, QWidget* parent = nullptr);

    // Whether every name is measured, and the names' column as wide as the longest.
    bool NamesMeasured() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The figures' columns as wide as the widest figure or their heading, in the table's font.
    void MeasureFigures();
    // The width a name's cell takes to show it whole.
    int CellWidth(const QString& name) const;
    // All names measured again, from the first row.
    void MeasureNames();
    // The next names not measured yet, as many as are measured in one turn of the event loop;
    // the rest in the next turn.
    void MeasureMore();
    // Rows whose names changed measured again.
    void MeasureRows(int first, int last);
    // The names in view measured, wherever the measuring of all of them has got to.
    void MeasureRowsInView();
    // The names' column made wide enough for the names of rows [first, last].
    void Widen(int first, int last);
    // The names' column as wide as the longest name, or as the room the figures leave.
    void FitNameColumn();
    void FitRows();

    DaysFiguresModel& m_model;
    int m_longest = 0;     // the width of the longest name's cell
    int m_longestRow = -1; // its row
    int m_measured = 0;    // the names of rows before this one are measured
    bool m_moreQueued = false;
};

} // namespace nvr::planner
