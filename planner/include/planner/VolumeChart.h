// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

#include <QWidget>

class QChartView;
class QHBoxLayout;

namespace nvr::planner {

class PlanDocument;

// The pictures beside the figures: the chosen recorder's cameras as shares of its daily volume,
// and every recorder's days held against its retention target. Redrawn after every edit.
class VolumeChart : public QWidget {
    Q_OBJECT

public:
    explicit VolumeChart(PlanDocument& document, QWidget* parent = nullptr);

    void SetRecorder(std::size_t recorder);
    // Whether the pictures are built yet: that happens just after they are first painted.
    bool HasViews() const { return m_share != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildViews();
    void Refresh();

    PlanDocument& m_document;
    std::size_t m_recorder = 0;
    QHBoxLayout* m_layout = nullptr;
    // Empty stand-ins of the views' size until the views are built.
    std::array<QWidget*, 2> m_placeholders{};
    bool m_buildQueued = false;
    QChartView* m_share = nullptr;
    QChartView* m_retention = nullptr;
};

} // namespace nvr::planner
