// SPDX-License-Identifier: MIT
#include "Charts.h"

#include <algorithm>
#include <optional>

#include <QGraphicsScene>
#include <QPainter>
#include <QPalette>
#include <QPieSeries>
#include <QPieSlice>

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
