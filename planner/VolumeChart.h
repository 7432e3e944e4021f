// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include <QWidget>

class QChartView;

namespace nvr::planner {

class PlanDocument;

// The pictures beside the figures: the chosen recorder's cameras as shares of its daily volume,
// and every recorder's days held against its retention target. Redrawn after every edit.
class VolumeChart : public QWidget {
    Q_OBJECT

public:
    explicit VolumeChart(PlanDocument& document, QWidget* parent = nullptr);

    void SetRecorder(std::size_t recorder);

private:
    void Refresh();

    PlanDocument& m_document;
    std::size_t m_recorder = 0;
    QChartView* m_share = nullptr;
    QChartView* m_retention = nullptr;
};

} // namespace nvr::planner
