// SPDX-License-Identifier: MIT
#include "CameraTableView.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>

namespace nvr::planner {

void CameraTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    const QModelIndex current = currentIndex();
    if (!QAccessible::isActive() || !current.isValid() || !hasFocus()) {
        return;
    }
    // The table's accessible children are its cells row by row, after a row of column headers
    // and with a row header first in each row, where those headers are shown.
    const int headerRow = horizontalHeader()->isVisible() ? 1 : 0;
    const int headerColumn = verticalHeader()->isVisible() ? 1 : 0;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild((current.row() + headerRow) * (model()->columnCount() + headerColumn) +
                   current.column() + headerColumn);
    QAccessible::updateAccessibility(&focus);
}

void CameraTableView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const bool switches = (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) &&
                          current.isValid() && current.flags().testFlag(Qt::ItemIsUserCheckable);
    const QVariant before = current.data(Qt::CheckStateRole);
    QTableView::keyPressEvent(event);
    if (!switches) {
        return;
    }
    const QModelIndex cell = model()->index(current.row(), current.column());
    if (cell.data(Qt::CheckStateRole) != before) {
        emit Toggled(cell.data(Qt::AccessibleTextRole).toString());
    }
}

} // namespace nvr::planner
