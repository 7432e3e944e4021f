// SPDX-License-Identifier: MIT
#include "CameraList.h"

#include <set>
#include <vector>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "CameraDelegate.h"
#include "CameraDetails.h"
#include "CameraTableView.h"
#include "FormRows.h"
#include "plan/Keys.h"
#include "planner/CameraTableModel.h"
#include "planner/PlanDocument.h"
#include "window/StaticText.h"

namespace nvr::planner {

CameraList::CameraList(PlanDocument& document, QWidget* parent)
    : QGroupBox(tr("Camera&s"), parent), m_document(document) {
    auto* layout = new QVBoxLayout(this);
    m_model = new CameraTableModel(m_document, this);
    auto* table = new CameraTableView(this);
    // Pairs the view with its fault text, which the layout below places under the table; from here
    // on `m_table->` reaches the view itself and `m_table.Field()` gives it as a widget.
    m_table = {table, tr("Cameras fault"), this};
    m_table->setAccessibleName(tr("Cameras"));
    m_table->setModel(m_model);
    m_table->setItemDelegate(new CameraDelegate(m_table.Field()));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab leaves the table for the next control; the arrows move within it.
    m_table->setTabKeyNavigation(false);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Columns keep their widths as cells change; FitColumns fits them when a recorder is shown.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setMinimumHeight(200);
    // Row height follows the font: a 16-pixel font gives 26-pixel rows, so a larger system font
    // does not clip the cells.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 10);
    // The model reads this selection to find which rows an edit sets, so an edit of a selected row
    // sets every selected row.
    m_model->SetSelection(m_table->selectionModel());
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CameraList::SaySelection);
    // Each toggle is announced with the cell's own words plus a full stop.
    connect(table, &CameraTableView::Toggled, this,
            [this](const QString& cell) { emit Done(tr("%1.").arg(cell)); });
    auto* tableAndDetails = new QHBoxLayout;
    tableAndDetails->addWidget(m_table.Field(), 1);
    layout->addLayout(tableAndDetails);
    layout->addWidget(m_table.Fault());
    auto* buttons = new QHBoxLayout;
    m_add = new QPushButton(tr("&Add camera"), this);
    m_remove = new QPushButton(tr("Re&move cameras"), this);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The current camera's details beside the table. Made after the buttons, they come after
    // them in the Tab order: Tab leaves the table for its buttons, then the details.
    tableAndDetails->addWidget(new CameraDetails(m_document, *m_model, *m_table.Field(), this), 0,
                               Qt::AlignTop);

    // A reset comes when the recorder shown changes or its count of cameras changes, and the
    // columns are fitted again then.
    connect(m_model, &QAbstractItemModel::modelReset, m_table.Field(),
            &QTableView::resizeColumnsToContents);
    connect(m_add, &QPushButton::clicked, this, &CameraList::AddCamera);
    connect(m_remove, &QPushButton::clicked, this, &CameraList::RemoveSelectedCameras);
}

void CameraList::Refresh() {
    // The current recorder is indexed without a check, so the document must hold it, as the header
    // requires.
    const std::size_t current = m_document.CurrentRecorder();
    const plan::Recorder& recorder = m_document.Plan().recorders[current];
    // Add is enabled only while the cameras are fewer than the channels: 8 channels holding 8
    // cameras disable it.
    m_add->setEnabled(recorder.cameras.size() < static_cast<std::size_t>(recorder.channels));
    std::vector<const plan::PlanError*> faults;
    // Only faults of a camera, or of the recorder's list of cameras as a whole, belong under the
    // table.
    for (const plan::PlanError* error : ErrorsOf(m_document.Evaluation(), current)) {
        if (error->camera || error->field == plan::keys::kCameras) {
            faults.push_back(error);
        }
    }
    m_table.ShowFaults(faults);
}

void CameraList::FitColumns() {
    m_table->resizeColumnsToContents();
}

void CameraList::AddCamera() {
    const int before = m_model->rowCount();
    m_document.EditRecorder(
        m_document.CurrentRecorder(), tr("Add camera"), [&](plan::Recorder& recorder) {
            // The limit is checked again inside the edit, since AddCamera is public and may be
            // called whatever state the button is in.
            if (recorder.cameras.size() < static_cast<std::size_t>(recorder.channels)) {
                recorder.cameras.emplace_back();
            }
        });
    // A full recorder got no camera, so the row count did not grow and nothing is selected or
    // announced.
    if (m_model->rowCount() <= before) {
        return;
    }
    // The new camera is the one row selected, in view, ready for its settings.
    const QModelIndex added = m_model->index(before, CameraTableModel::Name);
    m_table->setCurrentIndex(added);
    m_table->scrollTo(added);
    // With 3 cameras before, the new one is row 3 and is announced as camera 4.
    emit Done(tr("Camera %1 added and selected.").arg(before + 1));
}

void CameraList::SaySelection() {
    const auto rows = m_table->selectionModel()->selectedRows().size();
    // One row is the current one, which the screen reader reads as the focus moves.
    if (rows > 1) {
        emit Done(tr("%1 cameras selected.").arg(rows));
    }
}

void CameraList::RemoveSelectedCameras() {
    // A set keeps each row once and in ascending order, which the reverse loop below relies on.
    std::set<std::size_t> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        rows.insert(static_cast<std::size_t>(index.row()));
    }
    // With no row selected, the current row alone is removed.
    if (rows.empty() && m_table->currentIndex().isValid()) {
        rows.insert(static_cast<std::size_t>(m_table->currentIndex().row()));
    }
    if (rows.empty()) {
        return;
    }
    const QString removal =
        rows.size() == 1 ? tr("Remove 1 camera") : tr("Remove %1 cameras").arg(rows.size());
    m_document.EditRecorder(m_document.CurrentRecorder(), removal, [&](plan::Recorder& recorder) {
        auto& cameras = recorder.cameras;
        // Erasing from the highest row down keeps lower indices valid: for rows {1, 3}, erasing 1
        // first would move the old camera 3 to 2, and the wrong camera would go.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            // A row beyond the list is skipped rather than erased.
            if (*row < cameras.size()) {
                cameras.erase(cameras.begin() + static_cast<long>(*row));
            }
        }
    });
    // The count announced is the count of rows asked for.
    emit Done(rows.size() == 1 ? tr("1 camera removed.")
                               : tr("%1 cameras removed.").arg(rows.size()));
}

} // namespace nvr::planner
