// SPDX-License-Identifier: MIT
#pragma once

#include <QTableView>

namespace nvr::planner {

// The cameras' table. When an editor closes, screen readers are told that the focus is on the
// cell again, so they read the cell with its new value (Qt tells them only of the table). A cell
// switched on or off with Space says its new value.
class CameraTableView : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;

signals:
    // A cell was switched with the keyboard: its name and new value, as screen readers say it.
    void Toggled(const QString& cell);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace nvr::planner
