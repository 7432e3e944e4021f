// SPDX-License-Identifier: MIT
#include "planner/DaysChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <QFontMetricsF>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>
#include <QTextOption>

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

// The scale's ticks from 0 up to `top`, each a whole number of steps (counted, not summed).
std::vector<double> ScaleTicks(double top) {
    const double step = ScaleStep(top);
    std::vector<double> ticks;
    for (int k = 0; static_cast<double>(k) * step <= top; ++k) {
        ticks.push_back(static_cast<double>(k) * step);
    }
    return ticks;
}

// The width a name is written in under bars `group` wide: a little apart from the next one's.
double NameWidth(double group) {
    return std::max(1.0, group - 4.0);
}

// Lays the layout's text out on lines of `width`, each centred in it, one under another.
void LayOutName(QTextLayout& layout, double width) {
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0.0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0.0, y));
        y += line.height();
    }
    layout.endLayout();
}

// Writes `name` in `room` on the lines it is broken into, as many as the room holds. A name alone
// in the chart may need more (the room leaves the bars a line's height): its last line held ends
// in "…", where the tooltip and the figures' table give it whole.
void DrawName(QPainter& painter, const QString& name, const QRectF& room) {
    QTextLayout layout(name, painter.font(), painter.device());
    LayOutName(layout, room.width());
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (i + 1 == layout.lineCount() || layout.lineAt(i + 1).rect().bottom() <= room.height()) {
            line.draw(&painter, room.topLeft());
            continue;
        }
        const QFontMetricsF metrics(painter.font(), painter.device());
        painter.drawText(
            QRectF(room.left(), room.top() + line.y(), room.width(), line.height()),
            Qt::AlignHCenter | Qt::AlignTop,
            metrics.elidedText(name.mid(line.textStart()), Qt::ElideRight, room.width()));
        return;
    }
}

// The depth a name's lines take under the bars as they are laid out: each line but the last is
// rounded up to whole pixels there, so this is more than the font's height times their count.
double NameDepth(const QFont& font, const QPaintDevice* device, const QString& name, double width) {
    QTextLayout layout(name, font, device);
    LayOutName(layout, width);
    return layout.lineCount() == 0 ? 0.0 : layout.lineAt(layout.lineCount() - 1).rect().bottom();
}

// The names' room under the bars for lines `depth` deep (one line at least), and the space
// between.
double NamesHeight(double line, double depth) {
    return std::max(depth, line) + line * 0.4;
}

// Room for a recorder's number of five figures, and for three bars a user can point at.
double MinimumGroupWidth(const QFontMetricsF& metrics) {
    return std::max(metrics.horizontalAdvance(QStringLiteral("00000")) + 6.0, 30.0);
}

// The most depth a name's lines may take with other recorders beside it: its room under the bars
// is two fifths of the height the bars and names share at most, and one line at least.
double MostNameDepth(const QFontMetricsF& metrics, const QRectF& area, double highest) {
    const DaysChartLayout layout = LayOutDaysChart(metrics, area, highest);
    const double line = metrics.height();
    const double shared = layout.legend.top() - layout.plot.top();
    return std::max(line, shared * 0.4 - line * 0.4);
}

// How many of the `left` bars `at` gives, nearest first, fit side by side with their names.
std::size_t GroupsOf(const QFont& font, const QPaintDevice* device, const QRectF& area,
                     double highest, std::size_t left,
                     const std::function<const DaysBar&(std::size_t)>& at) {
    const QFontMetricsF metrics(font, device);
    const double plot = LayOutDaysChart(metrics, area, highest).plot.width();
    const double most = MostNameDepth(metrics, area, highest);
    const auto fit = [&](std::size_t count) {
        const double width = NameWidth(plot / static_cast<double>(count));
        for (std::size_t k = 0; k < count; ++k) {
            if (NameDepth(font, device, at(k).name, width) > most) {
                return false;
            }
        }
        return true;
    };
    // Fewer recorders fit wherever more do: each has more room and there are fewer names.
    std::size_t low = std::min<std::size_t>(1, left);
    std::size_t high = std::min(
        left,
        std::max<std::size_t>(1, static_cast<std::size_t>(plot / MinimumGroupWidth(metrics))));
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (fit(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

} // namespace

DaysChartLayout LayOutDaysChart(const QFontMetricsF& metrics, const QRectF& area, double highest,
                                double namesDepth) {
    const double line = metrics.height();
    const double pad = line / 2.0;
    const double top = ScaleTop(highest);
    double labels = 0.0;
    for (const double tick : ScaleTicks(top)) {
        labels = std::max(labels, metrics.horizontalAdvance(ScaleLabel(tick)));
    }
    DaysChartLayout layout;
    layout.title = QRectF(area.left(), area.top(), area.width(), line * 1.5);
    layout.legend = QRectF(area.left(), area.bottom() - line * 1.6, area.width(), line * 1.6);
    // The names take the room their lines need, leaving the bars a line's height at least.
    const double names =
        std::min(NamesHeight(line, namesDepth),
                 std::max(NamesHeight(line, line),
                          layout.legend.top() - layout.title.bottom() - pad - line));
    layout.names = QRectF(area.left(), layout.legend.top() - names, area.width(), names);
    // The scale's title turned on its side, then its figures, left of the plot.
    const double left = area.left() + pad + line * 1.2 + labels + pad;
    layout.plot = QRectF(QPointF(left, layout.title.bottom() + pad),
                         QPointF(std::max(left + 1.0, area.right() - pad),
                                 std::max(layout.title.bottom() + pad + 1.0, layout.names.top())));
    layout.names.setLeft(layout.plot.left());
    layout.names.setRight(layout.plot.right());
    return layout;
}

DaysChartLayout LayOutDaysChart(const QFont& font, const QPaintDevice* device, const QRectF& area,
                                double highest, const std::vector<DaysBar>& bars, std::size_t first,
                                std::size_t count) {
    const QFontMetricsF metrics(font, device);
    const std::size_t end = std::min(bars.size(), first + count);
    double depth = 0.0;
    if (first < end) {
        const double plot = LayOutDaysChart(metrics, area, highest).plot.width();
        const double width = NameWidth(plot / static_cast<double>(end - first));
        for (std::size_t i = first; i < end; ++i) {
            depth = std::max(depth, NameDepth(font, device, bars[i].name, width));
        }
    }
    return LayOutDaysChart(metrics, area, highest, depth);
}

QStringList NameLines(const QFont& font, const QPaintDevice* device, const QString& name,
                      double width) {
    QTextLayout layout(name, font, device);
    LayOutName(layout, width);
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines << name.mid(line.textStart(), line.textLength());
    }
    return lines;
}

std::size_t GroupsFrom(const QFont& font, const QPaintDevice* device, const QRectF& area,
                       double highest, const std::vector<DaysBar>& bars, std::size_t first) {
    const std::size_t start = std::min(first, bars.size());
    return GroupsOf(font, device, area, highest, bars.size() - start,
                    [&bars, start](std::size_t k) -> const DaysBar& { return bars[start + k]; });
}

std::size_t GroupsBefore(const QFont& font, const QPaintDevice* device, const QRectF& area,
                         double highest, const std::vector<DaysBar>& bars, std::size_t end) {
    const std::size_t last = std::min(end, bars.size());
    return GroupsOf(font, device, area, highest, last,
                    [&bars, last](std::size_t k) -> const DaysBar& { return bars[last - 1 - k]; });
}

void PaintDaysChart(QPainter& painter, const QRectF& area, const std::vector<DaysBar>& bars,
                    std::size_t first, std::size_t count, double highest,
                    const DaysChartColours& colours) {
    painter.save();
    painter.fillRect(area, colours.background);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const DaysChartLayout layout =
        LayOutDaysChart(painter.font(), painter.device(), area, highest, bars, first, count);
    const QRectF& plot = layout.plot;
    const double top = ScaleTop(highest);
    const auto yOf = [&plot, top](double days) {
        return plot.bottom() - std::clamp(days / top, 0.0, 1.0) * plot.height();
    };

    painter.setPen(colours.text);
    painter.drawText(layout.title, Qt::AlignCenter,
                     QObject::tr("Days the storage holds, against the retention target"));

    // The scale: its lines across the plot, its figures left of them, its title on its side.
    const double line = metrics.height();
    for (const double tick : ScaleTicks(top)) {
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
            const double width = NameWidth(group);
            DrawName(painter, bar.name,
                     QRectF(left + (group - width) / 2.0, layout.names.top(), width,
                            layout.names.height()));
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
