// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>

#include <QWidget>

#include "plan/Plan.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace nvr::window {
class StaticText;
}

namespace nvr::planner {

class PlanDocument;

// The storage of one recorder of the document and the limits its maker states: disk size, disks
// per RAID group, layout, groups, hot spares, the reserve kept free, the retention target and its
// margin; the most cameras, incoming bit rate, bays and largest disk. Each fault, and each limit
// the recorder breaks, is said in words beside its field.
class StorageEditor : public QWidget {
    Q_OBJECT

public:
    explicit StorageEditor(PlanDocument& document, QWidget* parent = nullptr);

    // Shows the recorder at this position of the document's plan, which must have it.
    void Show(std::size_t recorder);

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildStorage();
    void BuildLimits();
    void RefreshFields();
    void RefreshFaults();

    // Puts `change` into the plan's chosen recorder as one step; `field` merges typed numbers.
    void Commit(const QString& description, const std::function<void(plan::Recorder&)>& change,
                const QString& field = {});

    PlanDocument& m_document;
    std::size_t m_recorder = 0;

    QComboBox* m_disk = nullptr;
    nvr::window::StaticText* m_diskFault = nullptr;
    QSpinBox* m_disks = nullptr;
    QComboBox* m_layout = nullptr;
    nvr::window::StaticText* m_arrayFault = nullptr;
    QSpinBox* m_groups = nullptr;
    nvr::window::StaticText* m_groupsFault = nullptr;
    QSpinBox* m_hotSpares = nullptr;
    nvr::window::StaticText* m_hotSparesFault = nullptr;
    QDoubleSpinBox* m_reservePercent = nullptr;
    nvr::window::StaticText* m_reservePercentFault = nullptr;
    QDoubleSpinBox* m_reserveGB = nullptr;
    nvr::window::StaticText* m_reserveGBFault = nullptr;
    QCheckBox* m_hasRetention = nullptr;
    QDoubleSpinBox* m_retention = nullptr;
    nvr::window::StaticText* m_retentionFault = nullptr;
    QDoubleSpinBox* m_margin = nullptr;
    nvr::window::StaticText* m_marginFault = nullptr;

    QSpinBox* m_limitCameras = nullptr;
    nvr::window::StaticText* m_limitCamerasFault = nullptr;
    QDoubleSpinBox* m_limitMbps = nullptr;
    nvr::window::StaticText* m_limitMbpsFault = nullptr;
    QSpinBox* m_limitBays = nullptr;
    nvr::window::StaticText* m_limitBaysFault = nullptr;
    QComboBox* m_limitDisk = nullptr;
    nvr::window::StaticText* m_limitDiskFault = nullptr;
};

} // namespace nvr::planner
