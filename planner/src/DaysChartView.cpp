// SPDX-License-Identifier: MIT
#include "planner/DaysChartView.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include "planner/DaysFiguresModel.h"

namespace nvr::planner {

DaysChartView::DaysChartView(const DaysFiguresModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_scroll(new QScrollBar(Qt::Horizontal, this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A picture of figures the table below gives in words: seen, not visited with the keyboard.
    setFocusPolicy(Qt::NoFocus);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->hide();
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] {
        // A page is as many recorders as fit from here on, which their names' lines decide.
        m_scroll->setPageStep(static_cast<int>(std::max<std::size_t>(1, Shown())));
        update();
    });
    // A bar changed is painted with the others in view, on a scale that may have changed with it,
    // its name on as many lines as it now needs.
    connect(&m_model, &DaysFiguresModel::dataChanged, this, [this] {
        FitScrollBar();
        update();
    });
    connect(&m_model, &DaysFiguresModel::modelReset, this, [this] {
        FitScrollBar();
        update();
    });
}

QSize DaysChartView::sizeHint() const {
    return {280, 220};
}

QSize DaysChartView::minimumSizeHint() const {
    return {280, 220};
}

QRectF DaysChartView::ChartArea() const {
    QRectF area = rect();
    if (m_scroll->isVisibleTo(this)) {
        area.setBottom(m_scroll->geometry().top());
    }
    return area;
}

std::size_t DaysChartView::First() const {
    return m_scroll->isVisibleTo(this) ? static_cast<std::size_t>(m_scroll->value()) : 0;
}

std::size_t DaysChartView::Shown() const {
    return GroupsFrom(font(), this, ChartArea(), m_model.Highest(), m_model.Bars(), First());
}

DaysChartLayout DaysChartView::Layout() const {
    return LayOutDaysChart(font(), this, ChartArea(), m_model.Highest(), m_model.Bars(), First(),
                           Shown());
}

void DaysChartView::FitScrollBar() {
    const std::vector<DaysBar>& bars = m_model.Bars();
    const int height = m_scroll->sizeHint().height();
    m_scroll->setGeometry(0, this->height() - height, width(), height);
    const bool scrolls = GroupsFrom(font(), this, rect(), m_model.Highest(), bars, 0) < bars.size();
    // The last page: as many recorders as fit up to the last, above the scroll bar.
    QRectF area = rect();
    area.setBottom(this->height() - height);
    const std::size_t last = GroupsBefore(font(), this, area, m_model.Highest(), bars, bars.size());
    m_scroll->setRange(0, scrolls ? static_cast<int>(bars.size() - last) : 0);
    m_scroll->setSingleStep(1);
    m_scroll->setVisible(scrolls);
    m_scroll->setPageStep(static_cast<int>(std::max<std::size_t>(1, Shown())));
}

void DaysChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitScrollBar();
}

void DaysChartView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // How many recorders fit, and on how many lines their names are written, were measured in the
    // font before; the widget keeps its size, so no resize measures them again.
    if (event->type() == QEvent::FontChange) {
        FitScrollBar();
        update();
    }
}

void DaysChartView::wheelEvent(QWheelEvent* event) {
    if (m_scroll->isVisibleTo(this)) {
        QCoreApplication::sendEvent(m_scroll, event);
    } else {
        QWidget::wheelEvent(event);
    }
}

void DaysChartView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintDaysChart(painter, ChartArea(), m_model.Bars(), First(), Shown(), m_model.Highest(),
                   DaysChartColoursOf(palette()));
}

bool DaysChartView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<std::size_t> bar =
        DaysBarAt(QFontMetricsF(font(), this), ChartArea(), m_model.Highest(), First(), Shown(),
                  help->pos().x());
    if (!bar) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const QStringList headings = DaysHeadings();
    const QStringList row = DaysRow(m_model.Bars()[*bar]);
    // Rich text, as tooltips are: the name is escaped, so that it shows as the user typed it.
    QStringList lines{row.front().toHtmlEscaped()};
    for (qsizetype i = 1; i < row.size(); ++i) {
        lines << tr("%1: %2").arg(headings[i], row[i]).toHtmlEscaped();
    }
    QToolTip::showText(help->globalPos(), lines.join(QStringLiteral("<br>")), this);
    return true;
}

} // namespace nvr::planner
