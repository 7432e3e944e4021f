// SPDX-License-Identifier: MIT
#pragma once

#include <QTableView>

namespace nvr::planner {

// The cameras' table. When an editor closes, screen readers are told that the focus is on the
// cell again, so they read the cell with its new value (Qt tells them only of the table).
class CameraTableView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

} // namespace nvr::planner
