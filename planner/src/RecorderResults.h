// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>

#include "plan/Report.h"

class QLabel;

namespace nvr::window {
class StaticText;
}

namespace nvr::planner {

class PlanDocument;

// The figures of the document's current recorder: its volume, its disks' capacity and how long
// it holds, the retention target and the limits; or, while the recorder has faults, why there
// are none.
class RecorderResults : public QGroupBox {
    Q_OBJECT

public:
    explicit RecorderResults(const PlanDocument& document, QWidget* parent = nullptr);

    // Shows the current recorder's figures; the plan must have the recorder.
    void Refresh();
    // What a screen reader says of the figures shown: the faults and why there are no figures,
    // or the daily volume, how long the disks hold and the retention verdict.
    QString Verdict() const;

private:
    void RefreshRetention(const plan::RecorderResult& result);
    void RefreshLimits(const plan::RecorderResult& result);

    const PlanDocument& m_document;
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
};

} // namespace nvr::planner
