// SPDX-License-Identifier: MIT
#include "planner/DaysFiguresModel.h"

#include <utility>

namespace nvr::planner {

void DaysFiguresModel::SetBars(std::vector<DaysBar> bars) {
    beginResetModel();
    m_bars = std::move(bars);
    m_highest = HighestDays(m_bars);
    endResetModel();
}

void DaysFiguresModel::SetBar(std::size_t row, DaysBar bar) {
    if (row >= m_bars.size() || m_bars[row] == bar) {
        return;
    }
    m_bars[row] = std::move(bar);
    // Any bar may have been the highest, so the whole chart's scale is looked at again: a walk
    // over figures in memory, against the recorder computed again for the edit.
    m_highest = HighestDays(m_bars);
    const int at = static_cast<int>(row);
    emit dataChanged(index(at, 0), index(at, columnCount() - 1));
}

int DaysFiguresModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_bars.size());
}

int DaysFiguresModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(DaysHeadings().size());
}

QVariant DaysFiguresModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_bars.size()) {
        return {};
    }
    const DaysBar& bar = m_bars[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return DaysRow(bar).value(index.column());
    case Qt::ToolTipRole:
        // A name cut short in its column is there whole.
        return index.column() == 0 ? QVariant(bar.name) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant()
                                   : QVariant(static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant DaysFiguresModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return DaysHeadings().value(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace nvr::planner
