// SPDX-License-Identifier: MIT
#include "planner/VolumeChart.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include <QChartView>
#include <QEvent>
#include <QHBoxLayout>
#include <QPieSeries>
#include <QPieSlice>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "Charts.h"
#include "DaysFiguresTable.h"
#include "FiguresTable.h"
#include "planner/DaysChartView.h"
#include "planner/DaysFiguresModel.h"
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
    : QWidget(parent), m_document(document), m_layout(new QHBoxLayout(this)),
      m_days(new DaysFiguresModel(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The pie chart costs much of the window's start-up; it is built once this place is first
    // painted, so the window shows its figures first and a scrolled-away picture costs nothing.
    // Its figures are in a table below it from the start. The days chart is painted by this
    // program, the recorders in view only.
    m_shareFigures =
        MakeFiguresTable(tr("Share of each camera in the daily volume, figures"), this);
    m_placeholder = new QWidget(this);
    m_placeholder->setMinimumSize(kViewMinimum);
    m_placeholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_daysChart = new DaysChartView(*m_days, this);
    m_daysChart->setAccessibleName(tr("Days the storage holds against the retention target"));
    m_daysChart->setMinimumSize(kViewMinimum);
    m_daysChart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_daysFigures = new DaysFiguresTable(*m_days, this);
    m_daysFigures->setAccessibleName(
        tr("Days the storage holds against the retention target, figures"));
    const std::array<std::pair<QWidget*, QWidget*>, 2> columns{
        std::pair<QWidget*, QWidget*>{m_placeholder, m_shareFigures}, {m_daysChart, m_daysFigures}};
    for (const auto& [picture, table] : columns) {
        auto* column = new QVBoxLayout;
        column->addWidget(picture, 1);
        column->addWidget(table);
        // Equal halves whatever size each picture asks for.
        m_layout->addLayout(column, 1);
    }
    connect(&m_document, &PlanDocument::Changed, this, &VolumeChart::OnChanged);
    connect(&m_document, &PlanDocument::CurrentRecorderChanged, this, &VolumeChart::RefreshShare);
    Refresh();
}

bool VolumeChart::DaysNamesMeasured() const {
    return m_daysFigures->NamesMeasured();
}

void VolumeChart::OnChanged(const PlanChange& change) {
    if (change.Touches(m_document.CurrentRecorder())) {
        RefreshShare();
    }
    if (change.settings || change.Resized() || !RefreshRetentionBars(change)) {
        RefreshRetention();
    }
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
    // The table below names every camera in full, with its slice's colour: a legend beside the
    // pie would leave out names or cut them short where it has no room.
    m_share->chart()->legend()->hide();
    const std::unique_ptr<QWidget> placeholder(m_placeholder);
    delete m_layout->itemAt(0)->layout()->replaceWidget(placeholder.get(), m_share);
    m_placeholder = nullptr;
    ColourCharts();
    // Children made after their parent was shown stay hidden until told otherwise.
    m_share->show();
    RefreshShare();
}

void VolumeChart::ColourCharts() {
    if (HasViews()) {
        ColourChart(*m_share->chart(), palette());
    }
}

void VolumeChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ColourCharts();
        RefreshShare();
    }
}

void VolumeChart::Refresh() {
    RefreshShare();
    RefreshRetention();
}

void VolumeChart::RefreshShare() {
    const PlanEvaluation& evaluation = m_document.Evaluation();
    const std::size_t recorder = m_document.CurrentRecorder();
    const plan::RecorderResult* result =
        recorder < evaluation.recorders.size() && evaluation.recorders[recorder]
            ? &*evaluation.recorders[recorder]
            : nullptr;
    QList<QColor> colours;
    if (HasViews()) {
        UpdateShareChart(*m_share->chart(), result);
        for (const QAbstractSeries* series : m_share->chart()->series()) {
            for (const QPieSlice* slice : static_cast<const QPieSeries*>(series)->slices()) {
                colours << slice->brush().color();
            }
        }
    }
    ShowFigures(*m_shareFigures, ShareFigures(result), colours);
}

void VolumeChart::RefreshRetention() {
    const PlanEvaluation& evaluation = m_document.Evaluation();
    m_days->SetBars(DaysBarsOf(m_document.Plan(), evaluation.recorders));
    m_withFigures.assign(evaluation.recorders.size(), false);
    for (std::size_t i = 0; i < evaluation.recorders.size(); ++i) {
        m_withFigures[i] = evaluation.recorders[i].has_value();
    }
}

bool VolumeChart::RefreshRetentionBars(const PlanChange& change) {
    const plan::Plan& plan = m_document.Plan();
    const PlanEvaluation& evaluation = m_document.Evaluation();
    const std::size_t end = change.first + change.inserted;
    if (m_withFigures.size() != evaluation.recorders.size()) {
        return false;
    }
    // A recorder that gained or lost its figures gains or loses its bar and row: all are drawn
    // anew then.
    for (std::size_t i = change.first; i < end; ++i) {
        if (m_withFigures[i] != evaluation.recorders[i].has_value()) {
            return false;
        }
    }
    auto bar = static_cast<std::size_t>(
        std::count(m_withFigures.begin(),
                   m_withFigures.begin() + static_cast<std::ptrdiff_t>(change.first), true));
    for (std::size_t i = change.first; i < end; ++i) {
        if (evaluation.recorders[i]) {
            m_days->SetBar(bar++, DaysBarOf(plan.recorders[i], *evaluation.recorders[i]));
        }
    }
    return true;
}

} // namespace nvr::planner
