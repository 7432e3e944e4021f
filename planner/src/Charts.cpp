// SPDX-License-Identifier: MIT
#include "Charts.h"

#include <algorithm>
#include <optional>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsScene>
#include <QPainter>
#include <QPalette>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include "Texts.h"
#include "planner/Contrast.h"

namespace nvr::planner {

namespace {

// Charts draw their titles, legends and axis labels as rich text: a name the user typed is
// escaped so that it shows as typed and nothing in it is fetched or laid out as markup.
QString ChartText(const std::string& userText) {
    return ToQString(userText).toHtmlEscaped();
}

struct Share {
    QString name; // as the user wrote it
    QString percent;
    QString gbPerDay;
    double kbPerDay = 0.0;
    // The slice's words in the chart, which draws them as rich text.
    QString Label() const { return QObject::tr("%1 %2%").arg(name.toHtmlEscaped(), percent); }
};

// Each camera that records, with its share of the recorder's day; the slices of the pie.
std::vector<Share> SharesOf(const plan::RecorderResult& result) {
    std::vector<Share> shares;
    for (const plan::CameraResult& camera : result.cameras) {
        if (camera.kbPerDay <= 0.0) {
            continue;
        }
        const double share =
            result.totals.kbPerDay > 0 ? camera.kbPerDay / result.totals.kbPerDay : 0.0;
        shares.push_back({ToQString(camera.name), QString::number(share * 100.0, 'f', 1),
                          ToQString(camera.gbPerDayText).trimmed(), camera.kbPerDay});
    }
    return shares;
}

} // namespace

std::unique_ptr<QChart> MakeShareChart(const plan::RecorderResult* result) {
    auto chart = std::make_unique<QChart>();
    chart->addSeries(new QPieSeries); // the chart takes it over
    chart->legend()->setAlignment(Qt::AlignRight);
    UpdateShareChart(*chart, result);
    return chart;
}

void UpdateShareChart(QChart& chart, const plan::RecorderResult* result) {
    auto* series = static_cast<QPieSeries*>(chart.series().front());
    if (result == nullptr) {
        chart.setTitle(QObject::tr("No figures for this recorder"));
        series->clear();
        return;
    }
    chart.setTitle(QObject::tr("%1: share of the daily volume").arg(ChartText(result->name)));
    const std::vector<Share> shares = SharesOf(*result);
    const QList<QPieSlice*> slices = series->slices();
    if (slices.size() == static_cast<qsizetype>(shares.size())) {
        for (qsizetype i = 0; i < slices.size(); ++i) {
            slices[i]->setLabel(shares[static_cast<std::size_t>(i)].Label());
            slices[i]->setValue(shares[static_cast<std::size_t>(i)].kbPerDay);
        }
        return;
    }
    series->clear();
    for (const Share& share : shares) {
        // The legend names every slice; labels around the pie would overlap for small shares.
        series->append(share.Label(), share.kbPerDay)->setLabelVisible(false);
    }
}

std::unique_ptr<QChart> MakeRetentionChart(const plan::Plan& plan,
                                           const PlanEvaluation& evaluation) {
    auto chart = std::make_unique<QChart>();
    chart->setTitle(QObject::tr("Days the storage holds, against the retention target"));
    auto* series = new QBarSeries;
    series->append(new QBarSet(QObject::tr("Days until full")));
    series->append(new QBarSet(QObject::tr("Retention target")));
    series->append(new QBarSet(QObject::tr("Target with margin")));
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* days = new QValueAxis;
    days->setTitleText(QObject::tr("days"));
    days->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(days, Qt::AlignLeft);
    series->attachAxis(days);
    chart->legend()->setAlignment(Qt::AlignBottom);
    UpdateRetentionChart(*chart, plan, evaluation);
    return chart;
}

namespace {

QBarSet& RetentionBars(QChart& chart, int which) {
    return *static_cast<QBarSeries*>(chart.series().front())->barSets().at(which);
}

QBarCategoryAxis& RetentionNames(QChart& chart) {
    return *static_cast<QBarCategoryAxis*>(chart.axes(Qt::Horizontal).front());
}

// Sets the bars to `values`. Each change of a bar lays the whole series out again: one bar is
// changed in place, more are put in anew at once.
void SetBars(QBarSet& bars, const QList<qreal>& values) {
    if (bars.count() == values.size()) {
        // A bar set counts its bars in int.
        std::vector<int> changed;
        for (int i = 0; i < bars.count(); ++i) {
            if (bars.at(i) != values[i]) {
                changed.push_back(i);
            }
        }
        if (changed.size() <= 1) {
            for (int i : changed) {
                bars.replace(i, values[i]);
            }
            return;
        }
    }
    bars.remove(0, bars.count());
    bars.append(values);
}

// The days the retention target asks for once its margin is added; 0 without a target.
double MarginDays(const plan::RecorderResult& result) {
    return result.retention ? result.retention->daysWithMargin : 0.0;
}

} // namespace

double HighestDays(const plan::Plan& plan, const PlanEvaluation& evaluation) {
    double highest = 1.0;
    for (std::size_t i = 0; i < plan.recorders.size() && i < evaluation.recorders.size(); ++i) {
        if (const auto& result = evaluation.recorders[i]) {
            highest =
                std::max({highest, result->days, plan.recorders[i].retentionDays.value_or(0.0),
                          MarginDays(*result)});
        }
    }
    return highest;
}

void UpdateRetentionChart(QChart& chart, const plan::Plan& plan, const PlanEvaluation& evaluation) {
    QStringList names;
    QList<qreal> heldDays;
    QList<qreal> targetDays;
    QList<qreal> marginDays;
    for (std::size_t i = 0; i < plan.recorders.size() && i < evaluation.recorders.size(); ++i) {
        const auto& result = evaluation.recorders[i];
        if (!result) {
            continue;
        }
        names << ChartText(result->name);
        heldDays << result->days;
        targetDays << plan.recorders[i].retentionDays.value_or(0.0);
        marginDays << MarginDays(*result);
    }
    QBarCategoryAxis& categories = RetentionNames(chart);
    if (categories.categories() != names) {
        categories.clear();
        categories.append(names);
    }
    SetBars(RetentionBars(chart, 0), heldDays);
    SetBars(RetentionBars(chart, 1), targetDays);
    SetBars(RetentionBars(chart, 2), marginDays);
    chart.axes(Qt::Vertical).front()->setRange(0.0, HighestDays(plan, evaluation) * 1.1);
}

void UpdateRetentionBar(QChart& chart, int bar, const plan::Recorder& recorder,
                        const plan::RecorderResult& result, double highest) {
    QBarCategoryAxis& categories = RetentionNames(chart);
    const QString name = ChartText(result.name);
    if (const QString old = categories.at(bar); old != name) {
        categories.replace(old, name);
    }
    QBarSet& held = RetentionBars(chart, 0);
    if (held.at(bar) != result.days) {
        held.replace(bar, result.days);
    }
    QBarSet& target = RetentionBars(chart, 1);
    if (const double wanted = recorder.retentionDays.value_or(0.0); target.at(bar) != wanted) {
        target.replace(bar, wanted);
    }
    QBarSet& margin = RetentionBars(chart, 2);
    if (const double withMargin = MarginDays(result); margin.at(bar) != withMargin) {
        margin.replace(bar, withMargin);
    }
    chart.axes(Qt::Vertical).front()->setRange(0.0, highest * 1.1);
}

QImage RenderChart(QChart& chart, const QSize& size) {
    chart.setAnimationOptions(QChart::NoAnimation);
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(QRectF(QPointF(0, 0), size));
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    }
    // The chart belongs to the caller, not to this scene.
    scene.removeItem(&chart);
    return image;
}

ChartFigures ShareFigures(const plan::RecorderResult* result) {
    ChartFigures figures{
        {QObject::tr("Camera"), QObject::tr("GB per day"), QObject::tr("Share of the day")}, {}};
    if (result == nullptr) {
        return figures;
    }
    for (const Share& share : SharesOf(*result)) {
        figures.rows.push_back(
            {share.name, QObject::tr("%1 GB").arg(share.gbPerDay), share.percent + '%'});
    }
    return figures;
}

QStringList RetentionRow(const plan::Recorder& recorder, const plan::RecorderResult& result) {
    const std::optional<double>& target = recorder.retentionDays;
    const auto& retention = result.retention;
    return {ToQString(result.name), QObject::tr("%1 days").arg(result.days, 0, 'f', 2),
            target ? QObject::tr("%1 days").arg(FigureText(*target)) : QObject::tr("none set"),
            retention ? QObject::tr("%1 days").arg(FigureText(retention->daysWithMargin))
                      : QObject::tr("none set")};
}

ChartFigures RetentionFigures(const plan::Plan& plan, const PlanEvaluation& evaluation) {
    ChartFigures figures{{QObject::tr("Recorder"), QObject::tr("Days until full"),
                          QObject::tr("Retention target"), QObject::tr("Target with margin")},
                         {}};
    for (std::size_t i = 0; i < plan.recorders.size() && i < evaluation.recorders.size(); ++i) {
        if (const auto& result = evaluation.recorders[i]) {
            figures.rows.push_back(RetentionRow(plan.recorders[i], *result));
        }
    }
    return figures;
}

void ColourChart(QChart& chart, const QPalette& palette) {
    const QColor background = palette.color(QPalette::Window);
    const bool dark = ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background);
    // The theme's series colours are chosen for its own background, light or dark.
    chart.setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart.setBackgroundBrush(background);
    const QColor text = ReadableOn(palette.color(QPalette::WindowText), background, kTextContrast);
    chart.setTitleBrush(text);
    chart.legend()->setLabelColor(text);
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
    }
}

} // namespace nvr::planner
