// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>
#include <QTableView>

#include "FormRows.h"

class QPushButton;

namespace nvr::planner {

class CameraTableModel;
class PlanDocument;

// The cameras of the document's current recorder: their table, the current camera's details
// beside it, their faults below it, and the buttons that add a camera and remove the selected
// ones.
class CameraList : public QGroupBox {
    Q_OBJECT

public:
    explicit CameraList(PlanDocument& document, QWidget* parent = nullptr);

    QTableView& Table() { return *m_table.Field(); }
    // Shows the current recorder's faults and whether it takes another camera; the plan must
    // have the recorder.
    void Refresh();
    // Fits the columns to their contents, as when a recorder is shown; not after every edit,
    // which would measure every cell's text again each time.
    void FitColumns();

    void AddCamera();
    void RemoveSelectedCameras();

signals:
    // What the user just did, in words for a screen reader: a camera added or removed, cameras
    // selected, a cell's new value.
    void Done(const QString& words);

private:
    void SaySelection();

    PlanDocument& m_document;
    CameraTableModel* m_model = nullptr;
    // The cameras' own faults, and a count of cameras above the channels, below the table.
    FaultedField<QTableView> m_table;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
};

} // namespace nvr::planner
