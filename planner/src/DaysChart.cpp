// SPDX-License-Identifier: MIT
#include "planner/DaysChart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QFontMetricsF>
#include <QObject>
#include <QPainter>
#include <QPalette>

#include "Texts.h"
#include "planner/Contrast.h"

namespace nvr::planner {

DaysBar DaysBarOf(const plan::Recorder& recorder, const plan::RecorderResult& result) {
    DaysBar bar{result.position, ToQString(result.name), result.days, recorder.retentionDays,
                std::nullopt};
    if (result.retention) {
        bar.withMargin = result.retention->daysWithMargin;
    }
    return bar;
}

std::vector<DaysBar> DaysBarsOf(const plan::Plan& plan,
                                const std::vector<std::optional<plan::RecorderResult>>& results) {
    std::vector<DaysBar> bars;
    for (std::size_t i = 0; i < plan.recorders.size() && i < results.size(); ++i) {
        if (results[i]) {
            bars.push_back(DaysBarOf(plan.recorders[i], *results[i]));
        }
    }
    return bars;
}

QStringList DaysHeadings() {
    return {QObject::tr("Recorder"), QObject::tr("Days until full"),
            QObject::tr("Retention target"), QObject::tr("Target with margin")};
}

QStringList DaysRow(const DaysBar& bar) {
    const auto days = [](const std::optional<double>& value) {
        return value ? QObject::tr("%1 days").arg(FigureText(*value)) : QObject::tr("none set");
    };
    return {bar.name, QObject::tr("%1 days").arg(bar.days, 0, 'f', 2), days(bar.target),
            days(bar.withMargin)};
}

double HighestDays(const std::vector<DaysBar>& bars) {
    double highest = 1.0;
    for (const DaysBar& bar : bars) {
        highest =
            std::max({highest, bar.days, bar.target.value_or(0.0), bar.withMargin.value_or(0.0)});
    }
    return highest;
}

DaysChartColours DaysChartColoursOf(const QPalette& palette) {
    // Each in the 8 bits a channel that it is painted in.
    const auto painted = [](const QColor& colour) { return QColor::fromRgba(colour.rgba()); };
    const QColor background = painted(palette.color(QPalette::Window));
    const QColor text =
        painted(ReadableOn(palette.color(QPalette::WindowText), background, kTextContrast));
    // Three hues told apart by lightness as well, each as strong as a control's edge must be.
    const QColor held =
        painted(ReadableOn(palette.color(QPalette::Highlight), background, kControlContrast));
    const QColor target =
        painted(ReadableOn(QColor(0x1b, 0x9e, 0x77), background, kControlContrast));
    const QColor margin =
        painted(ReadableOn(QColor(0xd9, 0x5f, 0x02), background, kControlContrast));
    QColor grid = text;
    grid.setAlpha(64);
    return {background, text, grid, held, target, margin};
}

namespace {

// The scale's step: 1, 2 or 5 times a power of ten, for about five steps up to `top`.
double ScaleStep(double top) {
    const double rough = top / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double leading = rough / power;
    return power * (leading <= 1.0 ? 1.0 : leading <= 2.0 ? 2.0 : leading <= 5.0 ? 5.0 : 10.0);
}

double ScaleTop(double highest) {
    return highest * 1.1;
}

QString ScaleLabel(double days) {
    return FigureText(days);
}

} // namespace

QString NameUnderBars(const QFontMetricsF& metrics, const DaysBar& bar, double width) {
    const QString elided = metrics.elidedText(bar.name, Qt::ElideMiddle, width);
    if (elided.isEmpty() || elided == QStringLiteral("…") || elided == QStringLiteral("...")) {
        return QString::number(bar.recorder + 1);
    }
    return elided;
}

DaysChartLayout LayOutDaysChart(const QFontMetricsF& metrics, const QRectF& area, double highest) {
    const double line = metrics.height();
    const double pad = line / 2.0;
    const double top = ScaleTop(highest);
    const double step = ScaleStep(top);
    double labels = 0.0;
    for (double tick = 0.0; tick <= top; tick += step) {
        labels = std::max(labels, metrics.horizontalAdvance(ScaleLabel(tick)));
    }
    DaysChartLayout layout;
    layout.title = QRectF(area.left(), area.top(), area.width(), line * 1.5);
    layout.legend = QRectF(area.left(), area.bottom() - line * 1.6, area.width(), line * 1.6);
    layout.names = QRectF(area.left(), layout.legend.top() - line * 1.4, area.width(), line * 1.4);
    // The scale's title turned on its side, then its figures, left of the plot.
    const double left = area.left() + pad + line * 1.2 + labels + pad;
    layout.plot = QRectF(QPointF(left, layout.title.bottom() + pad),
                         QPointF(std::max(left + 1.0, area.right() - pad),
                                 std::max(layout.title.bottom() + pad + 1.0, layout.names.top())));
    layout.names.setLeft(layout.plot.left());
    layout.names.setRight(layout.plot.right());
    return layout;
}

double MinimumGroupWidth(const QFontMetricsF& metrics) {
    // Room for a recorder's number of five figures, and for three bars a user can point at.
    return std::max(metrics.horizontalAdvance(QStringLiteral("00000")) + 6.0, 30.0);
}

std::size_t GroupsThatFit(const QFontMetricsF& metrics, const QRectF& area, double highest) {
    const double width = LayOutDaysChart(metrics, area, highest).plot.width();
    return std::max<std::size_t>(1, static_cast<std::size_t>(width / MinimumGroupWidth(metrics)));
}

void PaintDaysChart(QPainter& painter, const QRectF& area, const std::vector<DaysBar>& bars,
                    std::size_t first, std::size_t count, double highest,
                    const DaysChartColours& colours) {
    painter.save();
    painter.fillRect(area, colours.background);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const DaysChartLayout layout = LayOutDaysChart(metrics, area, highest);
    const QRectF& plot = layout.plot;
    const double top = ScaleTop(highest);
    const double step = ScaleStep(top);
    const auto yOf = [&plot, top](double days) {
        return plot.bottom() - std::clamp(days / top, 0.0, 1.0) * plot.height();
    };

    painter.setPen(colours.text);
    painter.drawText(layout.title, Qt::AlignCenter,
                     QObject::tr("Days the storage holds, against the retention target"));

    // The scale: its lines across the plot, its figures left of them, its title on its side.
    const double line = metrics.height();
    for (double tick = 0.0; tick <= top; tick += step) {
        const double y = yOf(tick);
        painter.setPen(QPen(colours.grid, 1.0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(colours.text);
        painter.drawText(
            QRectF(area.left(), y - line / 2.0, plot.left() - area.left() - line / 2.0, line),
            Qt::AlignRight | Qt::AlignVCenter, ScaleLabel(tick));
    }
    painter.save();
    painter.translate(area.left() + line / 2.0, plot.center().y());
    painter.rotate(-90.0);
    painter.drawText(QRectF(-plot.height() / 2.0, 0.0, plot.height(), line * 1.2), Qt::AlignCenter,
                     QObject::tr("days"));
    painter.restore();

    // Each recorder's three bars, a fifth of its room left between it and the next.
    const std::size_t end = std::min(bars.size(), first + count);
    const std::array<QColor, 3> fills{colours.held, colours.target, colours.margin};
    if (first < end) {
        const double group = plot.width() / static_cast<double>(end - first);
        const double barWidth = group * 0.8 / 3.0;
        for (std::size_t i = first; i < end; ++i) {
            const DaysBar& bar = bars[i];
            const double left = plot.left() + static_cast<double>(i - first) * group;
            const std::array<double, 3> values{bar.days, bar.target.value_or(0.0),
                                               bar.withMargin.value_or(0.0)};
            for (std::size_t k = 0; k < values.size(); ++k) {
                const double x = left + group * 0.1 + static_cast<double>(k) * barWidth;
                painter.fillRect(
                    QRectF(QPointF(x, yOf(values[k])), QPointF(x + barWidth, plot.bottom())),
                    fills[k]);
            }
            painter.setPen(colours.text);
            painter.drawText(QRectF(left, layout.names.top(), group, layout.names.height()),
                             Qt::AlignHCenter | Qt::AlignTop,
                             NameUnderBars(metrics, bar, group - 4.0));
        }
    }
    painter.setPen(QPen(colours.text, 1.0));
    painter.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));

    // The legend: a swatch of each bar's colour and what the bar is.
    const QStringList headings = DaysHeadings();
    const double swatch = line * 0.8;
    double width = 0.0;
    for (qsizetype k = 1; k < headings.size(); ++k) {
        width += swatch + line * 0.4 + metrics.horizontalAdvance(headings[k]) + line;
    }
    double x = layout.legend.center().x() - width / 2.0;
    const double y = layout.legend.center().y();
    for (qsizetype k = 1; k < headings.size(); ++k) {
        painter.fillRect(QRectF(x, y - swatch / 2.0, swatch, swatch),
                         fills[static_cast<std::size_t>(k - 1)]);
        x += swatch + line * 0.4;
        const double words = metrics.horizontalAdvance(headings[k]);
        painter.setPen(colours.text);
        painter.drawText(QRectF(x, y - line / 2.0, words + 1.0, line),
                         Qt::AlignLeft | Qt::AlignVCenter, headings[k]);
        x += words + line;
    }
    painter.restore();
}

std::optional<std::size_t> DaysBarAt(const QFontMetricsF& metrics, const QRectF& area,
                                     double highest, std::size_t first, std::size_t count,
                                     double x) {
    const QRectF plot = LayOutDaysChart(metrics, area, highest).plot;
    if (count == 0 || x < plot.left() || x >= plot.right()) {
        return std::nullopt;
    }
    const double group = plot.width() / static_cast<double>(count);
    const auto index = static_cast<std::size_t>((x - plot.left()) / group);
    return index < count ? std::optional<std::size_t>(first + index) : std::nullopt;
}

} // namespace nvr::planner
