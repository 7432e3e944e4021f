// SPDX-License-Identifier: MIT
#pragma once

#include <QStyledItemDelegate>

namespace nvr::planner {

// Editors of the camera table's cells: a list of the choices the model offers for resolution,
// quality and frame rate, a spin box from 0 to 24 for hours per day, a line for the name. The
// current cell is framed so that it stands out, also among selected rows.
class CameraDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    // An editor is at least as wide as it needs to show its whole value, wider than its cell where
    // the column is narrow (a list needs room for its arrow beside the text).
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

} // namespace nvr::planner
