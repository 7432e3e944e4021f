// SPDX-License-Identifier: MIT
#include "FiguresTable.h"

#include <QHeaderView>
#include <QTableWidget>

#include "Charts.h"

namespace nvr::planner {

QTableWidget* MakeFiguresTable(const QString& accessibleName, QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->setAccessibleName(accessibleName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab passes on to the next control; the arrows read the figures.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    // Every name whole: long ones wrap in their column instead of being cut short.
    table->setTextElideMode(Qt::ElideNone);
    table->setWordWrap(true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return table;
}

void ShowFigures(QTableWidget& table, const ChartFigures& figures, const QList<QColor>& colours) {
    table.setColumnCount(static_cast<int>(figures.headings.size()));
    table.setHorizontalHeaderLabels(figures.headings);
    table.setRowCount(static_cast<int>(figures.rows.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const QStringList& cells = figures.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < table.columnCount() && column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]); // the table takes it over
            if (column > 0) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            table.setItem(row, column, item);
        }
        if (row < colours.size()) {
            table.item(row, 0)->setData(Qt::DecorationRole, colours[row]);
        }
    }
    // The name column takes the room the figures leave; a long name wraps.
    table.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table.setMinimumHeight(table.horizontalHeader()->sizeHint().height() +
                           table.verticalHeader()->length() + 2 * table.frameWidth());
}

} // namespace nvr::planner
