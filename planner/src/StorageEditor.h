// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>

#include <QWidget>

#include "FormRows.h"
#include "plan/Plan.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QSpinBox;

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
    // Rows of the storage form: the disks and their layout; the reserve; the retention target.
    void BuildArray(QWidget* box, QFormLayout* form);
    void BuildReserve(QWidget* box, QFormLayout* form);
    void BuildRetention(QWidget* box, QFormLayout* form);
    void BuildLimits();
    void RefreshFields();
    void RefreshFaults();

    // Puts `change` into the plan's chosen recorder as one step; `field` merges typed numbers.
    void Commit(const QString& description, const std::function<void(plan::Recorder&)>& change,
                const QString& field = {});

    PlanDocument& m_document;
    std::size_t m_recorder = 0;

    FaultedField<QComboBox> m_disk;
    QSpinBox* m_disks = nullptr;
    // Its faults are those of the disks per group too, which only the layout makes wrong.
    FaultedField<QComboBox> m_layout;
    FaultedField<QSpinBox> m_groups;
    FaultedField<QSpinBox> m_hotSpares;
    FaultedField<QDoubleSpinBox> m_reservePercent;
    FaultedField<QDoubleSpinBox> m_reserveGB;
    QCheckBox* m_hasRetention = nullptr;
    FaultedField<QDoubleSpinBox> m_retention;
    FaultedField<QDoubleSpinBox> m_margin;

    FaultedField<QSpinBox> m_limitCameras;
    FaultedField<QDoubleSpinBox> m_limitMbps;
    FaultedField<QSpinBox> m_limitBays;
    FaultedField<QComboBox> m_limitDisk;
};

} // namespace nvr::planner
