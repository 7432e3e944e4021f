// SPDX-License-Identifier: MIT
#include "DaysFiguresTable.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "planner/DaysFiguresModel.h"

namespace nvr::planner {

namespace {

constexpr int kRowsShown = 10;
// Names measured in one turn of the event loop: a few milliseconds of text shaping on a slow,
// busy machine.
constexpr int kNamesAtOnce = 400;

} // namespace

DaysFiguresTable::DaysFiguresTable(DaysFiguresModel& model, QWidget* parent)
    : QTableView(parent), m_model(model) {
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // A name is never cut short: its column is as wide as it (a figure's is as wide as the
    // widest figure can be).
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView& columns = *horizontalHeader();
    columns.setSectionResizeMode(QHeaderView::Fixed);
    columns.setStretchLastSection(false);
    MeasureFigures();
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(&m_model, &DaysFiguresModel::modelReset, this, [this] {
        MeasureNames();
        MeasureRowsInView();
        FitRows();
    });
    connect(&m_model, &DaysFiguresModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                MeasureRows(first.row(), last.row());
            });
    // Rows scrolled into view are measured before they are painted.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &DaysFiguresTable::MeasureRowsInView);
    MeasureNames();
    FitRows();
}

bool DaysFiguresTable::NamesMeasured() const {
    return m_measured >= m_model.rowCount();
}

void DaysFiguresTable::MeasureFigures() {
    QHeaderView& columns = *horizontalHeader();
    const QFontMetrics metrics = fontMetrics();
    const int figure = std::max(metrics.horizontalAdvance(tr("%1 days").arg(99999.99, 0, 'f', 2)),
                                metrics.horizontalAdvance(tr("none set")));
    const QStringList headings = DaysHeadings();
    for (int column = 1; column < m_model.columnCount(); ++column) {
        const int heading = columns.fontMetrics().horizontalAdvance(headings[column]);
        columns.resizeSection(column, std::max(heading, figure) + 3 * metrics.averageCharWidth());
    }
}

int DaysFiguresTable::CellWidth(const QString& name) const {
    // The item's text keeps a margin of the focus frame's and a pixel from each side of its cell.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return fontMetrics().horizontalAdvance(name) + 2 * margin + 1;
}

void DaysFiguresTable::MeasureNames() {
    m_longest = horizontalHeader()->sectionSizeHint(0);
    m_longestRow = -1;
    m_measured = 0;
    MeasureMore();
}

void DaysFiguresTable::MeasureMore() {
    const int first = m_measured;
    m_measured = std::min(m_model.rowCount(), first + kNamesAtOnce);
    Widen(first, m_measured - 1);
    if (m_measured < m_model.rowCount() && !m_moreQueued) {
        m_moreQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_moreQueued = false;
            MeasureMore();
        });
    }
}

void DaysFiguresTable::MeasureRows(int first, int last) {
    // The longest name made shorter may leave another the longest: all are measured again then.
    if (m_longestRow >= first && m_longestRow <= last) {
        MeasureNames();
    } else {
        Widen(first, last);
    }
}

void DaysFiguresTable::MeasureRowsInView() {
    const int top = rowAt(0);
    if (m_measured >= m_model.rowCount() || top < 0 || viewport()->height() <= 0) {
        return;
    }
    // Rows end above the bottom of the view: the last is in view.
    const int bottom = rowAt(viewport()->height() - 1);
    Widen(std::max(top, m_measured), bottom < 0 ? m_model.rowCount() - 1 : bottom);
}

void DaysFiguresTable::Widen(int first, int last) {
    const std::vector<DaysBar>& bars = m_model.Bars();
    for (int row = first; row <= last && static_cast<std::size_t>(row) < bars.size(); ++row) {
        const int width = CellWidth(bars[static_cast<std::size_t>(row)].name);
        if (width > m_longest) {
            m_longest = width;
            m_longestRow = row;
        }
    }
    FitNameColumn();
}

void DaysFiguresTable::FitNameColumn() {
    QHeaderView& columns = *horizontalHeader();
    int figures = 0;
    for (int column = 1; column < columns.count(); ++column) {
        figures += columns.sectionSize(column);
    }
    columns.resizeSection(0, std::max(m_longest, viewport()->width() - figures));
}

void DaysFiguresTable::FitRows() {
    // As tall as ten rows at most: more scroll within the table.
    const int rows = std::min(m_model.rowCount(), kRowsShown);
    setMinimumHeight(horizontalHeader()->sizeHint().height() +
                     rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth());
}

void DaysFiguresTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    MeasureRowsInView();
    FitNameColumn();
}

void DaysFiguresTable::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // Every width was measured in the font before.
    if (event->type() == QEvent::FontChange) {
        MeasureFigures();
        MeasureNames();
        FitRows();
    }
}

} // namespace nvr::planner
