// SPDX-License-Identifier: MIT
#include "planner/VolumeChart.h"

#include <memory>

#include <QChartView>
#include <QHBoxLayout>

#include "planner/Charts.h"
#include "planner/PlanDocument.h"

namespace nvr::planner {

namespace {

// Hands the chart to the view, which owns what it shows, and deletes the one shown before.
void Show(QChartView& view, std::unique_ptr<QChart> chart) {
    // Taking the old chart before setChart lets it be deleted only once the view shows the new
    // one, since setChart does not delete it.
    const std::unique_ptr<QChart> previous(view.chart());
    view.setChart(chart.release());
}

} // namespace

VolumeChart::VolumeChart(PlanDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_share = new QChartView(this);
    m_share->setAccessibleName(tr("Share of each camera in the daily volume"));
    m_share->setRenderHint(QPainter::Antialiasing);
    m_share->setMinimumSize(280, 220);
    m_retention = new QChartView(this);
    m_retention->setAccessibleName(tr("Days the storage holds against the retention target"));
    m_retention->setRenderHint(QPainter::Antialiasing);
    m_retention->setMinimumSize(280, 220);
    // Pictures of figures the results already give in words: seen, not visited with the keyboard.
    for (QChartView* view : {m_share, m_retention}) {
        view->setFocusPolicy(Qt::NoFocus);
        view->viewport()->setFocusPolicy(Qt::NoFocus);
    }
    layout->addWidget(m_share);
    layout->addWidget(m_retention);
    // Both charts must exist before Refresh, which updates them in place through chart(); this
    // share chart starts with no recorder and Refresh fills it.
    Show(*m_share, MakeShareChart(nullptr));
    Show(*m_retention, MakeRetentionChart(m_document.Plan(), m_document.Evaluation()));
    connect(&m_document, &PlanDocument::PlanChanged, this, &VolumeChart::Refresh);
    Refresh();
}

// Any index is accepted here; Refresh turns one past the plan's recorders into an empty share
// chart.
void VolumeChart::SetRecorder(std::size_t recorder) {
    m_recorder = recorder;
    Refresh();
}

void VolumeChart::Refresh() {
    const PlanEvaluation& evaluation = m_document.Evaluation();
    // Null when the index is out of range (recorder 5 of a plan of 3) or the recorder has faults
    // and so no figures.
    const plan::RecorderResult* result =
        m_recorder < evaluation.recorders.size() && evaluation.recorders[m_recorder]
            ? &*evaluation.recorders[m_recorder]
            : nullptr;
    UpdateShareChart(*m_share->chart(), result);
    // The retention chart covers every recorder, so it ignores m_recorder.
    UpdateRetentionChart(*m_retention->chart(), m_document.Plan(), evaluation);
}

} // namespace nvr::planner
