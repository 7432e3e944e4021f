// SPDX-License-Identifier: MIT
#include "planner/VolumeChart.h"

#include <memory>

#include <QChartView>
#include <QHBoxLayout>
#include <QTimer>

#include "Charts.h"
#include "planner/PlanDocument.h"

namespace nvr::planner {

namespace {

const QSize kViewMinimum(280, 220);

// A view that owns the chart it shows from the start: QChartView's plain constructor would build
// an empty chart of its own first, only to have it replaced.
QChartView* MakeView(std::unique_ptr<QChart> chart, const QString& name, QWidget* parent) {
    auto* view = new QChartView(chart.release(), parent);
    view->setAccessibleName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(kViewMinimum);
    // Pictures of figures the results already give in words: seen, not visited with the keyboard.
    view->setFocusPolicy(Qt::NoFocus);
    view->viewport()->setFocusPolicy(Qt::NoFocus);
    return view;
}

} // namespace

VolumeChart::VolumeChart(PlanDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document), m_layout(new QHBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Two charts cost most of the window's start-up; they are built once this place is first
    // painted, so the window shows its figures first and a scrolled-away picture costs nothing.
    for (QWidget*& placeholder : m_placeholders) {
        placeholder = new QWidget(this);
        placeholder->setMinimumSize(kViewMinimum);
        placeholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Equal halves whatever size each view asks for once it holds its chart.
        m_layout->addWidget(placeholder, 1);
    }
    connect(&m_document, &PlanDocument::PlanChanged, this, &VolumeChart::Refresh);
}

void VolumeChart::SetRecorder(std::size_t recorder) {
    m_recorder = recorder;
    Refresh();
}

void VolumeChart::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!HasViews() && !m_buildQueued) {
        m_buildQueued = true;
        QTimer::singleShot(0, this, &VolumeChart::BuildViews);
    }
}

void VolumeChart::BuildViews() {
    m_share =
        MakeView(MakeShareChart(nullptr), tr("Share of each camera in the daily volume"), this);
    m_retention = MakeView(MakeRetentionChart(m_document.Plan(), m_document.Evaluation()),
                           tr("Days the storage holds against the retention target"), this);
    for (std::size_t i = 0; i < m_placeholders.size(); ++i) {
        const std::unique_ptr<QWidget> placeholder(m_placeholders[i]);
        delete m_layout->replaceWidget(placeholder.get(), i == 0 ? m_share : m_retention);
        m_placeholders[i] = nullptr;
    }
    // Children made after their parent was shown stay hidden until told otherwise.
    m_share->show();
    m_retention->show();
    Refresh();
}

void VolumeChart::Refresh() {
    if (!HasViews()) {
        return;
    }
    const PlanEvaluation& evaluation = m_document.Evaluation();
    const plan::RecorderResult* result =
        m_recorder < evaluation.recorders.size() && evaluation.recorders[m_recorder]
            ? &*evaluation.recorders[m_recorder]
            : nullptr;
    UpdateShareChart(*m_share->chart(), result);
    UpdateRetentionChart(*m_retention->chart(), m_document.Plan(), evaluation);
}

} // namespace nvr::planner
