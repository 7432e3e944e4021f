// SPDX-License-Identifier: MIT
#include "planner/Charts.h"

#include <algorithm>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsScene>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include "planner/Texts.h"

namespace nvr::planner {

// Builds Qt charts of a plan's results: a pie of each camera's share of a recorder's daily volume,
// and bars of the days each recorder's storage holds beside its retention target. It also renders
// any chart to an image. Each series and axis is created with new and handed to the chart, which
// the caller owns through the unique_ptr. RenderChart only lends the chart to a scene for one
// render.
std::unique_ptr<QChart> MakeShareChart(const plan::RecorderResult& result) {
    auto chart = std::make_unique<QChart>();
    chart->setTitle(QObject::tr("%1: share of the daily volume").arg(ToQString(result.name)));
    auto* series = new QPieSeries; // the chart takes it over
    for (const plan::CameraResult& camera : result.cameras) {
        // A camera with no volume gets no slice.
        if (camera.kbPerDay <= 0.0) {
            continue;
        }
        // A total of zero gives a share of zero. E.g. 2000 of 8000 KB per day gives 0.25, shown as
        // "25.0%".
        const double share =
            result.totals.kbPerDay > 0 ? camera.kbPerDay / result.totals.kbPerDay : 0.0;
        QPieSlice* slice = series->append(
            QObject::tr("%1 %2%").arg(ToQString(camera.name)).arg(share * 100.0, 0, 'f', 1),
            camera.kbPerDay);
        // The legend names every slice; labels around the pie would overlap for small shares.
        slice->setLabelVisible(false);
    }
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

std::unique_ptr<QChart> MakeRetentionChart(const plan::Plan& plan,
                                           const PlanEvaluation& evaluation) {
    auto chart = std::make_unique<QChart>();
    chart->setTitle(QObject::tr("Days the storage holds, against the retention target"));
    auto* held = new QBarSet(QObject::tr("Days until full"));
    auto* target = new QBarSet(QObject::tr("Retention target"));
    QStringList names;
    // Starting at 1 keeps the axis range above zero when every value is zero.
    double highest = 1.0;
    for (std::size_t i = 0; i < plan.recorders.size(); ++i) {
        const auto& result = evaluation.recorders[i];
        // evaluation.recorders is read by the plan's indices, so it needs an entry for every
        // recorder; a recorder without a result gets no bars.
        if (!result) {
            continue;
        }
        names << ToQString(result->name);
        const double days = result->days;
        // A recorder without a target shows a bar of 0.
        const double wanted = plan.recorders[i].retentionDays.value_or(0.0);
        *held << days;
        *target << wanted;
        highest = std::max({highest, days, wanted});
    }
    auto* series = new QBarSeries;
    series->append(held);
    series->append(target);
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(names);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* days = new QValueAxis;
    // 10% headroom above the tallest bar; e.g. 30 days gives an axis from 0 to 33.
    days->setRange(0.0, highest * 1.1);
    days->setTitleText(QObject::tr("days"));
    days->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(days, Qt::AlignLeft);
    series->attachAxis(days);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QImage RenderChart(QChart& chart, const QSize& size) {
    // Without animation the single render shows the final chart.
    chart.setAnimationOptions(QChart::NoAnimation);
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(QRectF(QPointF(0, 0), size));
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The painter ends with this scope, before the image is returned.
        scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    }
    // The chart belongs to the caller, not to this scene.
    scene.removeItem(&chart);
    return image;
}

} // namespace nvr::planner
