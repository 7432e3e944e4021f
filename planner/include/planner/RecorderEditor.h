// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include <QWidget>

#include "plan/Report.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace nvr::window {
class StaticText;
}

namespace nvr::planner {

class CameraTableModel;
class PlanDocument;
class StorageEditor;
struct PlanChange;

// The settings and results of the document's current recorder: name, channels, cameras, storage,
// retention target and limits, each fault in words beside the field that causes it, and the
// figures, which follow every edit.
class RecorderEditor : public QWidget {
    Q_OBJECT

public:
    explicit RecorderEditor(PlanDocument& document, QWidget* parent = nullptr);

    std::size_t Recorder() const;
    QTableView& Cameras() { return *m_cameras; }

    void AddCamera();
    void RemoveSelectedCameras();

    // What a screen reader says of the recorder after a change: its faults and why there are no
    // figures, or its daily volume, how long the disks hold and the retention verdict.
    QString Verdict() const;

signals:
    // The verdict is no longer what it was: a change of the plan changed the figures or faults.
    void VerdictChanged(const QString& verdict);
    // What the user just did, in words for a screen reader to say before the figures that follow:
    // a camera added or removed, cameras selected, a cell's new value.
    void Done(const QString& words);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Build();
    void Refresh();
    void OnChanged(const PlanChange& change);
    void OnCurrentChanged();
    void RefreshFields();
    void RefreshFaults();
    void RefreshResults();
    bool HasRecorder() const;

    void SaySelection();

    QWidget* BuildResults();
    void RefreshRetention(const plan::RecorderResult& result);
    void RefreshLimits(const plan::RecorderResult& result);

    void CommitName();
    void CommitChannels();

    PlanDocument& m_document;
    CameraTableModel* m_model = nullptr;

    QLineEdit* m_name = nullptr;
    QComboBox* m_channels = nullptr;
    nvr::window::StaticText* m_channelsFault = nullptr;
    QTableView* m_cameras = nullptr;
    nvr::window::StaticText* m_camerasFault = nullptr;
    QPushButton* m_addCamera = nullptr;
    QPushButton* m_removeCameras = nullptr;
    StorageEditor* m_storage = nullptr;

    nvr::window::StaticText* m_totalMBPerHour = nullptr;
    nvr::window::StaticText* m_totalGBPerDay = nullptr;
    nvr::window::StaticText* m_totalMbits = nullptr;
    nvr::window::StaticText* m_array = nullptr;
    nvr::window::StaticText* m_raw = nullptr;
    nvr::window::StaticText* m_usable = nullptr;
    nvr::window::StaticText* m_reserve = nullptr;
    nvr::window::StaticText* m_recordable = nullptr;
    nvr::window::StaticText* m_hours = nullptr;
    nvr::window::StaticText* m_days = nullptr;
    nvr::window::StaticText* m_retentionMet = nullptr;
    nvr::window::StaticText* m_needed = nullptr;
    nvr::window::StaticText* m_smallestDisk = nullptr;
    // Shown for single-disk storage only, where a larger disk is the answer.
    QLabel* m_smallestDiskTitle = nullptr;
    nvr::window::StaticText* m_disksNeeded = nullptr;
    nvr::window::StaticText* m_limits = nullptr;
    nvr::window::StaticText* m_recordersNeeded = nullptr;
    nvr::window::StaticText* m_units = nullptr;
    // Said only where the plan sets the bit-rate model's factors.
    nvr::window::StaticText* m_modelChanged = nullptr;
    nvr::window::StaticText* m_noFigures = nullptr;
    QString m_verdict;
};

} // namespace nvr::planner
