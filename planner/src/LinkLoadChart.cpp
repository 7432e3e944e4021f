// SPDX-License-Identifier: MIT
#include "planner/LinkLoadChart.h"

#include <algorithm>
#include <utility>

#include <QPainter>
#include <QPalette>

#include "Texts.h"
#include "plan/Rules.h"
#include "planner/Contrast.h"

namespace nvr::planner {

namespace {

// Space around each caption and bar, and between them; the limit mark reaches half of it above and
// below the bar.
constexpr int kMargin = 4;
constexpr int kLimitMarkWidth = 3;

} // namespace

// Both the drawn captions and Captions() come from here, so the words painted and the list handed
// out match; %4 reads "more than" for a link over its allowed load and "within" otherwise.
QString LinkCaption(const plan::LinkLoad& link) {
    return QObject::tr("%1: %2 Mbit/s of %3, %4 the %5 Mbit/s allowed")
        .arg(ToQString(link.name), ToQString(plan::MbitText(link.loadMbps)),
             ToQString(plan::CapacityText(link.capacityMbps)),
             link.over ? QObject::tr("more than") : QObject::tr("within"),
             ToQString(plan::MbitText(link.allowedMbps)));
}

LinkLoadChart::LinkLoadChart(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Load of each link against its capacity"));
    // A picture of figures the table beside it gives in words: seen, not visited with the keyboard.
    setFocusPolicy(Qt::NoFocus);
    // Fixed height: the chart stays as tall as sizeHint(), one row per link, and only its width
    // follows the window.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LinkLoadChart::SetLinks(std::vector<plan::LinkLoad> links) {
    m_links = std::move(links);
    updateGeometry();
    update();
}

QStringList LinkLoadChart::Captions() const {
    QStringList captions;
    for (const plan::LinkLoad& link : m_links) {
        captions << LinkCaption(link);
    }
    return captions;
}

QColor LinkLoadChart::TextColour() const {
    return ReadableOn(palette().color(QPalette::WindowText), palette().color(QPalette::Window),
                      kTextContrast);
}

QColor LinkLoadChart::LoadColour(bool over) const {
    return over ? FaultColour(palette())
                : ReadableOn(palette().color(QPalette::Highlight),
                             palette().color(QPalette::Window), kControlContrast);
}

QColor LinkLoadChart::LimitColour() const {
    return TextColour();
}

int LinkLoadChart::RowHeight() const {
    // A caption line and a bar line, with a margin above, between and below: a 16-pixel font gives
    // 2 x 16 + 3 x 4 = 44.
    return 2 * fontMetrics().height() + 3 * kMargin;
}

QSize LinkLoadChart::sizeHint() const {
    // At least one row's height even with no links, so an empty chart keeps its place in the
    // layout.
    return {400, std::max<int>(1, static_cast<int>(m_links.size())) * RowHeight()};
}

QSize LinkLoadChart::minimumSizeHint() const {
    return {200, sizeHint().height()};
}

void LinkLoadChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const int lineHeight = fontMetrics().height();
    const int width = this->width() - 2 * kMargin;
    const QColor track = palette().color(QPalette::Base);
    const QColor frame = ReadableOn(palette().color(QPalette::Mid),
                                    palette().color(QPalette::Window), kControlContrast);
    int top = 0;
    for (const plan::LinkLoad& link : m_links) {
        painter.setPen(TextColour());
        const QRect words(kMargin, top + kMargin, width, lineHeight);
        painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(LinkCaption(link), Qt::ElideRight, width));
        // One scale for the bar: its capacity, or its load where that is more.
        const double scale = std::max({link.capacityMbps, link.loadMbps, 1e-9});
        const auto across = [&](double mbps) {
            // Pixels from the bar's left edge for a rate, never past the bar: with 392 pixels,
            // capacity 100 and load 150, the scale is 150, so the capacity spans 261 pixels, the
            // load all 392, and 80 allowed lands at 209.
            return static_cast<int>(static_cast<double>(width) * std::min(mbps / scale, 1.0));
        };
        const QRect bar(kMargin, words.bottom() + kMargin, width, lineHeight);
        const QRect capacity(bar.left(), bar.top(), across(link.capacityMbps), bar.height());
        painter.fillRect(capacity, track);
        painter.setPen(frame);
        // With a one-pixel pen QPainter draws a QRect's outline one pixel wider and taller, so the
        // rect is shrunk to keep the frame on the track.
        painter.drawRect(capacity.adjusted(0, 0, -1, -1));
        painter.fillRect(QRect(bar.left(), bar.top() + 2, across(link.loadMbps), bar.height() - 4),
                         LoadColour(link.over));
        const int limit = bar.left() + across(link.allowedMbps);
        // The mark stands kMargin taller than the bar, half above and half below, so it still
        // shows where the load covers it.
        painter.fillRect(QRect(limit - kLimitMarkWidth / 2, bar.top() - kMargin / 2,
                               kLimitMarkWidth, bar.height() + kMargin),
                         LimitColour());
        top += RowHeight();
    }
}

} // namespace nvr::planner
