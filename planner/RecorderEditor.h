// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include <QWidget>

// Declares the widget that edits one recorder of a PlanDocument, chosen by its index into the
// plan's recorders. It keeps a reference to the document, that index, the camera table model, and
// pointers to the input widgets, to the labels that show faults beside their fields, and to the
// labels that show the figures. The Build, Refresh and Commit methods are private.
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace nvr::planner {

class CameraTableModel;
class PlanDocument;

// The settings and results of one recorder of the document: name, channels, cameras, storage and
// retention target, each fault in words beside the field that causes it, and the figures, which
// follow every edit.
class RecorderEditor : public QWidget {
    Q_OBJECT

public:
    explicit RecorderEditor(PlanDocument& document, QWidget* parent = nullptr);

    // `recorder` is an index into the document's plan recorders.
    void SetRecorder(std::size_t recorder);
    std::size_t Recorder() const { return m_recorder; }
    QTableView& Cameras() { return *m_cameras; }

    void AddCamera();
    void RemoveSelectedCameras();

private:
    void Build();
    void Refresh();
    void RefreshFields();
    void RefreshFaults();
    void RefreshResults();
    bool HasRecorder() const;

    void CommitName();
    void CommitChannels();
    void CommitDisk();
    void CommitDisks();
    void CommitLayout();
    void CommitRetention();

    PlanDocument& m_document;
    // Index of the recorder shown; 0 until SetRecorder is called.
    std::size_t m_recorder = 0;
    CameraTableModel* m_model = nullptr;

    // Widget pointers are null until set.
    QLineEdit* m_name = nullptr;
    QComboBox* m_channels = nullptr;
    QLabel* m_channelsFault = nullptr;
    QTableView* m_cameras = nullptr;
    QLabel* m_camerasFault = nullptr;
    QPushButton* m_addCamera = nullptr;
    QPushButton* m_removeCameras = nullptr;
    QComboBox* m_disk = nullptr;
    QLabel* m_diskFault = nullptr;
    QSpinBox* m_disks = nullptr;
    QComboBox* m_layout = nullptr;
    QLabel* m_arrayFault = nullptr;
    QCheckBox* m_hasRetention = nullptr;
    QDoubleSpinBox* m_retention = nullptr;
    QLabel* m_retentionFault = nullptr;

    // Labels for the recorder's figures, separate from the fault labels above.
    QLabel* m_totalMBPerHour = nullptr;
    QLabel* m_totalGBPerDay = nullptr;
    QLabel* m_totalMbits = nullptr;
    QLabel* m_usable = nullptr;
    QLabel* m_hours = nullptr;
    QLabel* m_days = nullptr;
    QLabel* m_retentionMet = nullptr;
    QLabel* m_needed = nullptr;
    QLabel* m_smallestDisk = nullptr;
    QLabel* m_disksNeeded = nullptr;
    QLabel* m_noFigures = nullptr;
};

} // namespace nvr::planner
