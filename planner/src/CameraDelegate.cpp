// SPDX-License-Identifier: MIT
#include "CameraDelegate.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPainter>
#include <QPen>

#include "plan/Rules.h"
#include "planner/CameraTableModel.h"
#include "planner/Contrast.h"
#include "window/DropDownList.h"

namespace nvr::planner {

namespace {

// The value a number editor showed when it opened, which may be the plan's rounded to its decimals.
constexpr const char* kOpenedValue = "nvrOpenedValue";

// Pixels; two, so that the frame is seen at a glance, not only looked for.
constexpr int kFocusFrameWidth = 2;

} // namespace

void CameraDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    // The style's own mark of the current cell is a faint dotted line, lost on a selected row.
    QStyleOptionViewItem cell(option);
    cell.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, cell, index);
    if (!option.state.testFlag(QStyle::State_HasFocus)) {
        return;
    }
    // A frame in the cell's text colour, which stands out from the cell's background.
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QColor background =
        option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    const QColor text =
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    painter->save();
    QPen pen(ReadableOn(text, background, kControlContrast), kFocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const qreal inset = kFocusFrameWidth / 2.0;
    painter->drawRect(QRectF(option.rect).adjusted(inset, inset, -inset - 1, -inset - 1));
    painter->restore();
}

QWidget* CameraDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const QString name = index.model()->data(index, Qt::AccessibleTextRole).toString();
    const QStringList choices = index.data(CameraTableModel::ChoicesRole).toStringList();
    if (!choices.isEmpty()) {
        // A list of the dialog layer: screen readers hear its name, its entry and each change.
        auto* list = new nvr::window::DropDownList(parent); // the view owns its editors
        list->addItems(choices);
        list->setAccessibleName(name);
        // A size of any width and height may be typed beside those listed.
        if (index.data(CameraTableModel::TypedRole).toBool()) {
            list->setEditable(true);
            list->setInsertPolicy(QComboBox::NoInsert);
        }
        // The choice counts on Return or when the editor is left, as for every other cell, so
        // that Escape still takes back one stepped to with the arrows.
        return list;
    }
    if (index.column() == CameraTableModel::HoursPerDay) {
        auto* hours = new QDoubleSpinBox(parent);
        hours->setRange(plan::kHoursPerDayRange.minimum, plan::kHoursPerDayRange.maximum);
        hours->setDecimals(2);
        hours->setSingleStep(plan::kHoursPerDayRange.step);
        hours->setAccessibleName(name);
        return hours;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor != nullptr) {
        editor->setAccessibleName(name);
    }
    return editor;
}

void CameraDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentText(index.data(Qt::EditRole).toString());
        return;
    }
    if (auto* hours = qobject_cast<QDoubleSpinBox*>(editor)) {
        hours->setValue(index.data(Qt::EditRole).toDouble());
        hours->setProperty(kOpenedValue, hours->value());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CameraDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, list->currentText(), Qt::EditRole);
        return;
    }
    if (auto* hours = qobject_cast<QDoubleSpinBox*>(editor)) {
        hours->interpretText();
        // Left as it opened, it changes nothing: not even the decimals it did not show.
        if (hours->value() == hours->property(kOpenedValue).toDouble()) {
            return;
        }
        model->setData(index, QString::number(hours->value()), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void CameraDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    const int needed = editor->sizeHint().width();
    if (editor->width() < needed) {
        editor->resize(needed, editor->height());
    }
}

} // namespace nvr::planner
