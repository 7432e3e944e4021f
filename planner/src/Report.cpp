// SPDX-License-Identifier: MIT
#include "Report.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPalette>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include "Charts.h"
#include "PdfCatalog.h"
#include "ReportCharts.h"
#include "Texts.h"
#include "plan/Capacity.h"
#include "plan/Layout.h"
#include "plan/ModelFactors.h"
#include "plan/NetworkReport.h"
#include "plan/PlanError.h"
#include "plan/ReportWriters.h"
#include "plan/Rules.h"
#include "planner/DaysChart.h"

namespace nvr::planner {

namespace {

// Rows of a long table painted in one step: a few milliseconds' work.
constexpr std::size_t kRowsPerStep = 40;
// The pie's height on the page, in points; its legend is the table under it.
constexpr double kPieHeight = 140.0;
// Point size of the text in the bar charts and the days chart.
constexpr double kBarTextPoints = 7.5;
// Height of each days chart picture; the heading above the first chart is also given this height.
constexpr double kDaysChartHeight = 170.0;

QString Trimmed(const std::string& text) {
    return ToQString(text).trimmed();
}

QString Visible(const std::string& text) {
    return ToQString(plan::Visible(text));
}

QString Mbit(double mbitPerSecond) {
    return ToQString(plan::MbitText(mbitPerSecond));
}

// One row for each camera, then a Total row, which totalRows = 1 marks. Mbit/s is left blank for a
// camera that is off or not supported, while its MB and GB texts are shown as the result has them.
ReportTable CameraTable(const plan::RecorderResult& result) {
    ReportTable table;
    table.headings = {QObject::tr("Camera"),     QObject::tr("Recording"),
                      QObject::tr("Resolution"), QObject::tr("Quality"),
                      QObject::tr("Frame rate"), QObject::tr("Audio"),
                      QObject::tr("Hours/day"),  QObject::tr("MB/hour"),
                      QObject::tr("GB/day"),     QObject::tr("Mbit/s")};
    // Ten flags, one for each heading: frame rate, hours a day and the three rate columns align
    // right.
    table.rightAligned = {false, false, false, false, true, false, true, true, true, true};
    for (const plan::CameraResult& camera : result.cameras) {
        const plan::Camera& settings = camera.settings;
        const bool figures = settings.enabled && camera.supported;
        table.rows.push_back({ToQString(plan::CameraShown(camera)),
                              settings.enabled ? QObject::tr("on") : QObject::tr("off"),
                              ToQString(settings.resolution), ToQString(settings.quality),
                              QString::number(settings.frameRate),
                              settings.audio ? QObject::tr("on") : QObject::tr("off"),
                              FigureText(settings.hoursPerDay), Trimmed(camera.mbPerHourText),
                              Trimmed(camera.gbPerDayText),
                              figures ? Mbit(camera.mbitPerSecond) : QString()});
    }
    // The Total row fills only the three rate columns; the others stay empty.
    table.rows.push_back({QObject::tr("Total"),
                          {},
                          {},
                          {},
                          {},
                          {},
                          {},
                          Trimmed(result.totals.mbPerHourText),
                          Trimmed(result.totals.gbPerDayText),
                          Mbit(result.totals.mbitPerSecond)});
    table.totalRows = 1;
    return table;
}

// Lines for the storage, how long it holds, the retention target, each limit and any need for more
// recorders, in that order; the retention lines appear only when a target is set.
QStringList StorageLines(const plan::RecorderResult& result) {
    QStringList lines;
    lines << QObject::tr("Storage: %1").arg(ToQString(plan::ArrayText(result.storage)));
    lines << QObject::tr(
                 "Raw %1 GB; usable %2 GB = %3 TB = %4 TiB; reserve %5 GB; recordable %6 GB")
                 .arg(Trimmed(result.rawGBText), Trimmed(result.usableGBText),
                      Trimmed(result.usableTBText), Trimmed(result.usableTiBText),
                      Trimmed(result.reserveGBText), Trimmed(result.recordableGBText));
    lines << (result.recording ? QObject::tr("Until full: %1 (%2)")
                                     .arg(Trimmed(result.hoursText), Trimmed(result.daysText))
                               : QObject::tr("Until full: never, no camera is recording"));
    if (result.retention) {
        const plan::RetentionResult& retention = *result.retention;
        const QString target =
            retention.marginPercent > 0.0
                ? QObject::tr("%1 days + %2 % margin")
                      .arg(FigureText(retention.days), FigureText(retention.marginPercent))
                : QObject::tr("%1 days").arg(FigureText(retention.days));
        lines << QObject::tr("Retention target %1: %2; capacity needed %3 GB")
                     .arg(target, retention.met ? QObject::tr("met") : QObject::tr("NOT met"),
                          Trimmed(retention.neededGBText));
        // The smallest single disk is reported only for single-disk storage, as on screen.
        if (plan::SingleDisk(result.storage)) {
            lines << QObject::tr("Smallest single disk holding it: %1")
                         .arg(retention.smallestLabel ? ToQString(*retention.smallestLabel)
                                                      : QObject::tr("none"));
        }
        // When no needed array was found, the line says that more than kMaxDisks bays are needed.
        lines << QObject::tr("Array needed: %1")
                     .arg(retention.neededStorage
                              ? QObject::tr("%1, %2 bays")
                                    .arg(ToQString(plan::ArrayText(*retention.neededStorage)))
                                    .arg(plan::BaysOf(*retention.neededStorage))
                              : QObject::tr("more than %1 bays").arg(plan::kMaxDisks));
    }
    for (const plan::LimitCheck& limit : result.limits) {
        lines << (limit.broken ? QObject::tr("Limit broken: %1") : QObject::tr("Limit kept: %1"))
                     .arg(ToQString(limit.text));
    }
    // The reasons are listed only when more than one recorder is needed, joined by commas.
    if (result.recordersNeeded > 1) {
        QStringList reasons;
        for (const std::string& reason : result.recordersNeededReasons) {
            reasons << ToQString(reason);
        }
        lines << QObject::tr("Recorders of this kind needed: %1, for its %2")
                     .arg(result.recordersNeeded)
                     .arg(reasons.join(QStringLiteral(", ")));
    }
    return lines;
}

// The pie's legend: every recording camera in full, with its colour, GB per day and share.
ReportTable ShareLegend(const plan::RecorderResult& result) {
    // ShareFigures supplies the headings and rows, and the flags right-align the last two of the
    // three columns; swatch i is SliceColour(i), which ties row i to slice i of the pie.
    const ChartFigures figures = ShareFigures(&result);
    ReportTable table{figures.headings, figures.rows, {false, true, true}, 0, {}};
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        table.swatches.push_back(SliceColour(i));
    }
    return table;
}

// The slices of the pie, in the legend's order: the cameras that record.
std::vector<double> Slices(const plan::RecorderResult& result) {
    std::vector<double> slices;
    for (const plan::CameraResult& camera : result.cameras) {
        // Only cameras whose kbPerDay is above zero get a slice.
        if (camera.kbPerDay > 0.0) {
            slices.push_back(camera.kbPerDay);
        }
    }
    return slices;
}

// The days chart's colours on paper: those of a light window, whatever the screen's theme.
DaysChartColours PrintedColours() {
    // Only the window, text and highlight colours are set; DaysChartColoursOf derives the chart's
    // colours from them.
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    return DaysChartColoursOf(palette);
}

// Values that are not finite (infinity, NaN) are skipped, so they cannot set the scale of the
// bars.
double HighestOf(double highest, double value) {
    return std::isfinite(value) ? std::max(highest, value) : highest;
}

// The status text of the last column for links and switches.
QString OkOrOver(bool over) {
    return over ? QObject::tr("OVER") : QObject::tr("ok");
}

// The network's pieces of the report, each from the whole plan's network figures.

// Each link's load against what it may carry, and its capacity.
ReportTable LinkTable(const plan::NetworkResult& network) {
    // Nine columns, the last one without a heading and holding ok or OVER; the counts and rates
    // align right.
    ReportTable table{{QObject::tr("Link"), QObject::tr("Behind"), QObject::tr("Cameras"),
                       QObject::tr("Recording"), QObject::tr("Viewing"), QObject::tr("Load"),
                       QObject::tr("Allowed"), QObject::tr("Capacity"), QString()},
                      {},
                      {false, false, true, true, true, true, true, true, false},
                      0,
                      {}};
    for (const plan::LinkLoad& link : network.links) {
        // Switches are named as they are, other links are marked as uplinks, and an empty behind
        // shows as core.
        table.rows.push_back({link.isSwitch ? Visible(link.name)
                                            : QObject::tr("%1 (uplink)").arg(Visible(link.name)),
                              link.behind.empty() ? QObject::tr("core") : Visible(link.behind),
                              QString::number(link.cameras), Mbit(link.recordingMbps),
                              Mbit(link.viewingMbps), Mbit(link.loadMbps), Mbit(link.allowedMbps),
                              Mbit(link.capacityMbps), OkOrOver(link.over)});
    }
    return table;
}

void PaintLinksOver(ReportCanvas& canvas, const plan::NetworkResult& network) {
    for (const plan::LinkLoad& link : network.links) {
        if (link.over) {
            canvas.Paragraph(QObject::tr("%1 is over its limit: %2")
                                 .arg(Visible(link.name), ToQString(link.text)),
                             true);
        }
    }
}

// The scale of the links' bars: the highest load or allowance.
double HighestLinkBar(const plan::NetworkResult& network) {
    // Starts at 0, so with no links, or only figures that are not finite, the scale is 0.
    double highest = 0.0;
    for (const plan::LinkLoad& link : network.links) {
        highest = HighestOf(HighestOf(highest, link.loadMbps), link.allowedMbps);
    }
    return highest;
}

// Always gives a bar; the optional lets PaintBarPage take sources that skip entries. The height is
// left at 0 for PaintBarPage to set.
std::optional<ReportBar> LinkBar(const plan::LinkLoad& link) {
    return ReportBar{
        Visible(link.name), link.loadMbps, link.allowedMbps,
        QObject::tr("%1 of %2 Mbit/s").arg(Mbit(link.loadMbps), Mbit(link.allowedMbps)), 0.0};
}

// What each recorder takes in, sends out and writes to its disks.
ReportTable TrafficTable(const plan::NetworkResult& network) {
    ReportTable table{{QObject::tr("Recorder"), QObject::tr("In, Mbit/s"),
                       QObject::tr("Out, Mbit/s"), QObject::tr("Disk writes, MB/s")},
                      {},
                      {false, true, true, true},
                      0,
                      {}};
    for (const plan::RecorderTraffic& recorder : network.recorders) {
        table.rows.push_back({Visible(recorder.name), Mbit(recorder.incomingMbps),
                              Mbit(recorder.outgoingMbps), Mbit(recorder.diskWriteMBps)});
    }
    return table;
}

// Each switch's power over Ethernet against its budget.
ReportTable PowerTable(const plan::NetworkResult& network) {
    ReportTable table{{QObject::tr("Switch"), QObject::tr("Ports"), QObject::tr("Cameras"),
                       QObject::tr("Used, W"), QObject::tr("Budget, W"), QString()},
                      {},
                      {false, false, true, true, true, false},
                      0,
                      {}};
    for (const plan::SwitchPower& entry : network.switches) {
        // A switch reads OVER when it is over its power budget or when any port has a fault; a
        // switch with no budget shows none.
        table.rows.push_back(
            {Visible(entry.name), ToQString(std::string(plan::PoeStandardName(entry.standard))),
             QString::number(entry.poweredCameras), ToQString(plan::WattsText(entry.switchWatts)),
             entry.budgetWatts ? FigureText(*entry.budgetWatts) : QObject::tr("none"),
             OkOrOver(entry.overBudget || !entry.portFaults.empty())});
    }
    return table;
}

void PaintSwitchesOver(ReportCanvas& canvas, const plan::NetworkResult& network) {
    for (const plan::SwitchPower& entry : network.switches) {
        if (entry.overBudget) {
            canvas.Paragraph(QObject::tr("%1 is over its budget: %2")
                                 .arg(Visible(entry.name), ToQString(entry.text)),
                             true);
        }
        // Each port fault gets a paragraph of its own after the budget line.
        for (const std::string& port : entry.portFaults) {
            canvas.Paragraph(QObject::tr("%1: %2").arg(Visible(entry.name), Visible(port)), true);
        }
    }
}

} // namespace

// m_faults is fixed here: when the evaluation has any fault, the whole-plan, network and bill
// pieces are left out. The days bars and their highest value are worked out once, for the days
// chart.
ReportJob::ReportJob(const plan::Plan& plan, const PlanEvaluation& evaluation, QString planName,
                     QDate date)
    : m_plan(plan), m_evaluation(evaluation), m_planName(std::move(planName)), m_date(date),
      m_faults(HasErrors(evaluation)), m_whole(plan::StartReport(plan.capacityRule, plan.model)),
      m_tally(plan.network, plan.prices), m_days(DaysBarsOf(plan, evaluation.recorders)),
      m_highestDays(HighestDays(m_days)) {}

ReportJob::~ReportJob() = default;

QString ReportJob::Title() const {
    return m_planName;
}

// Must come before Step, which does nothing without a canvas; returns whether the canvas is active
// on the device.
bool ReportJob::Begin(QPagedPaintDevice& device) {
    m_canvas = std::make_unique<ReportCanvas>(device);
    return m_canvas->Active();
}

bool ReportJob::Finish() {
    // False when Begin was never called.
    return m_canvas != nullptr && m_canvas->Finish();
}

std::size_t ReportJob::Total() const {
    // The title, each recorder, the whole plan, each bar, the units, the network and the bill;
    // then their rows once known.
    std::size_t total = 1 + m_plan.recorders.size() + 1 + m_days.size() + 1 + 2;
    if (m_wholeReady) {
        // Links count twice, once as a table row and once as a bar.
        total += m_whole.network.links.size() * 2 + m_whole.network.recorders.size() +
                 m_whole.network.switches.size() + m_whole.bill.lines.size();
    }
    // Never below Done, so the progress shown never passes its total.
    return std::max(total, m_done);
}

std::size_t ReportJob::Done() const {
    return m_done;
}

// Runs one piece of the current stage. A stage that returns true is finished, and the next one
// starts with m_index and m_row at zero. Returns whether any stage remains, so a caller loops
// while it is true.
bool ReportJob::Step() {
    using Stage = bool (ReportJob::*)();
    static constexpr std::array<Stage, 7> kStages = {
        &ReportJob::PaintTitle,     &ReportJob::PaintRecorder, &ReportJob::PaintWholePlan,
        &ReportJob::PaintDaysChart, &ReportJob::PaintUnits,    &ReportJob::PaintNetwork,
        &ReportJob::PaintBill};
    if (m_canvas == nullptr || m_stage >= kStages.size()) {
        return false;
    }
    if ((this->*kStages[m_stage])()) {
        ++m_stage;
        m_index = 0;
        m_row = 0;
    }
    return m_stage < kStages.size();
}

// The totals, network figures and bill are finished on the first call, which comes after
// PaintRecorder has added every recorder; with faults there is no whole report.
const plan::PlanReport* ReportJob::WholeReport() {
    if (m_faults) {
        return nullptr;
    }
    if (!m_wholeReady) {
        plan::FinishTotals(m_whole);
        m_whole.network = m_tally.Figures();
        m_whole.bill = m_tally.Purchases();
        m_wholeReady = true;
    }
    return &m_whole;
}

bool ReportJob::PaintTableRows() {
    // At most kRowsPerStep rows a call: a table of 100 rows takes three calls, of 40, 40 and 20
    // rows.
    const std::size_t end = std::min(m_row + kRowsPerStep, m_table.rows.size());
    m_canvas->TableRows(m_table, m_columns, m_row, end);
    // Each painted row counts one towards Done.
    m_done += end - m_row;
    m_row = end;
    return m_row >= m_table.rows.size();
}

bool ReportJob::PaintTitle() {
    ReportCanvas& canvas = *m_canvas;
    canvas.Heading(QObject::tr("Recording storage plan: %1").arg(m_planName), 1);
    // The date is printed in ISO 8601 form, year-month-day.
    canvas.Paragraph(QObject::tr("Date: %1").arg(m_date.toString(Qt::ISODate)));
    if (m_plan.project) {
        const plan::Project& project = *m_plan.project;
        // Only the project, customer and installer names that are not empty are printed.
        const std::array<std::pair<QString, const std::string*>, 3> names = {
            std::pair{QObject::tr("Project: %1"), &project.name},
            std::pair{QObject::tr("Customer: %1"), &project.customer},
            std::pair{QObject::tr("Installer: %1"), &project.installer}};
        for (const auto& [words, name] : names) {
            if (!name->empty()) {
                canvas.Paragraph(words.arg(Visible(*name)), true);
            }
        }
    }
    // A note follows when the plan sets its own bit-rate model.
    if (m_plan.model) {
        canvas.Paragraph(QString::fromUtf8(plan::kModelChangedText));
    }
    ++m_done;
    return true;
}

// One recorder a call. A recorder with a result is added to the whole-plan totals and to the
// network tally unless the plan has faults; a recorder without a result lists its faults instead.
bool ReportJob::PaintRecorder() {
    // With no recorders the stage ends at once.
    if (m_index >= m_plan.recorders.size()) {
        return true;
    }
    ReportCanvas& canvas = *m_canvas;
    const std::size_t i = m_index++;
    ++m_done;
    canvas.Heading(ToQString(plan::RecorderTitle(m_plan.recorders[i], i)), 2);
    const auto& result = m_evaluation.recorders[i];
    if (!result) {
        // A recorder with faults gets its heading and its fault texts, but adds nothing to the
        // whole plan.
        canvas.Paragraph(QObject::tr("No figures: this recorder's settings have faults."));
        for (const plan::PlanError* error : ErrorsOf(m_evaluation, i)) {
            canvas.Paragraph(ToQString(error->Text()));
        }
        return m_index >= m_plan.recorders.size();
    }
    // The totals and the tally take recorders only while the plan has no faults, which matches
    // WholeReport returning nullptr in that case.
    if (!m_faults) {
        plan::AddRecorder(m_whole, *result);
        m_tally.Add(m_plan.recorders[i], *result);
    }
    const std::size_t cameras = result->cameras.size();
    // Singular wording for one camera: "8 channels, 1 camera".
    canvas.Paragraph(
        cameras == 1 ? QObject::tr("%1 channels, 1 camera").arg(result->channels)
                     : QObject::tr("%1 channels, %2 cameras").arg(result->channels).arg(cameras));
    canvas.Table(CameraTable(*result));
    for (const QString& line : StorageLines(*result)) {
        canvas.Paragraph(line);
    }
    const std::vector<double> slices = Slices(*result);
    // The pie and its legend are left out when no camera records.
    if (!slices.empty()) {
        canvas.Paragraph(QObject::tr("Share of the day's recording by camera:"), true, kPieHeight);
        canvas.Picture(kPieHeight, [&slices](QPainter& painter, const QRectF& rect, double) {
            PaintPie(painter, rect, slices);
        });
        canvas.Table(ShareLegend(*result));
    }
    return m_index >= m_plan.recorders.size();
}

bool ReportJob::PaintWholePlan() {
    const plan::PlanReport* report = WholeReport();
    // Counted even with faults, as Total counts the whole plan as one piece.
    ++m_done;
    if (report == nullptr) {
        return true;
    }
    m_canvas->Heading(QObject::tr("Whole plan"), 2);
    m_canvas->Paragraph(
        QObject::tr("%1 MB per hour, %2 GB per day, %3 Mbit/s; usable %4 GB, recordable %5 GB")
            .arg(Trimmed(report->totals.mbPerHourText), Trimmed(report->totals.gbPerDayText),
                 Mbit(report->totals.mbitPerSecond), Trimmed(report->usableGBText),
                 Trimmed(report->recordableGBText)));
    return true;
}

bool ReportJob::PaintDaysChart() {
    ReportCanvas& canvas = *m_canvas;
    if (m_index >= m_days.size()) {
        return true;
    }
    // The heading is painted before the first chart only.
    if (m_index == 0) {
        canvas.Heading(QObject::tr("Days until full"), 3, kDaysChartHeight);
    }
    // A chart of the recorders from m_index on, as many side by side as the chart has room for
    // with each name whole under its bars (one at least), with their figures in a table under it.
    const QFont font = ReportCanvas::Font(kBarTextPoints);
    // Starts at 1; the callback replaces it with how many recorders fit from m_index on.
    std::size_t count = 1;
    // count is read after Picture returns, so the callback must have run by then.
    canvas.Picture(kDaysChartHeight, [&](QPainter& painter, const QRectF& area, double) {
        painter.setFont(font);
        count = GroupsFrom(font, painter.device(), area, m_highestDays, m_days, m_index);
        planner::PaintDaysChart(painter, area, m_days, m_index, count, m_highestDays,
                                PrintedColours());
    });
    ReportTable figures{DaysHeadings(), {}, {false, true, true, true}, 0, {}};
    // The table lists the same recorders as the chart above it: count of them, from m_index on.
    for (std::size_t i = m_index; i < m_index + count; ++i) {
        figures.rows.push_back(DaysRow(m_days[i]));
    }
    canvas.Table(figures);
    // If 3 fit each time, 7 recorders take three charts, of 3, 3 and 1.
    m_index += count;
    m_done += count;
    return m_index >= m_days.size();
}

// Paints bars from next up to end as one picture, as many as fit in the room left on the page, and
// returns where the next call should start. Entries for which barOf gives nothing are skipped.
std::size_t
ReportJob::PaintBarPage(std::size_t next, std::size_t end, double highest,
                        const std::function<std::optional<ReportBar>(std::size_t)>& barOf) {
    ReportCanvas& canvas = *m_canvas;
    const QFont font = ReportCanvas::Font(kBarTextPoints);
    const double width = canvas.Width();
    std::vector<ReportBar> bars;
    double height = 0.0;
    // room starts as what is left on the current page.
    double room = canvas.Remaining();
    for (; next < end; ++next) {
        std::optional<ReportBar> bar = barOf(next);
        if (!bar) {
            continue;
        }
        // A bar is as tall as its taller text, the name or the figures, each wrapped to its share
        // of the width, plus 2.
        bar->height = std::max(canvas.TextHeight(bar->name, font, width * kBarNameShare),
                               canvas.TextHeight(bar->figures, font, width * kBarFiguresShare)) +
                      2.0;
        // A first bar taller than the room left could never fit, so the room becomes a whole page,
        // which is where the picture will start.
        if (bars.empty() && bar->height > room) {
            room = canvas.PageHeight(); // the picture starts a new page
        }
        // Later bars stop at the first one that would overflow; the first bar is always taken, so
        // a call that has a bar to give always makes progress.
        if (!bars.empty() && height + bar->height > room) {
            break;
        }
        height += bar->height;
        bars.push_back(std::move(*bar));
        ++m_done;
    }
    if (!bars.empty()) {
        canvas.Picture(height, [&](QPainter& painter, const QRectF& rect, double point) {
            PaintBars(painter, rect, bars, highest, point, font);
        });
    }
    // Equals end when every bar fit.
    return next;
}

bool ReportJob::PaintUnits() {
    m_canvas->Heading(QObject::tr("Units"), 3);
    m_canvas->Paragraph(ToQString(plan::UnitsText(m_plan.capacityRule)) +
                        QObject::tr(". Audio adds 64 kbit/s. GB per day counts each camera's "
                                    "hours per day."));
    ++m_done;
    return true;
}

// Makes table the one that PaintTableRows works through, measures its columns, starts at row 0 and
// moves the stage on to its next case.
void ReportJob::StartTable(ReportTable table) {
    m_table = std::move(table);
    m_columns = m_canvas->Columns(m_table);
    m_row = 0;
    ++m_index;
}

// A stage of several steps chosen by m_index: 0 paints the heading and starts the link table, 1
// its rows, 2 the link bars and the traffic table's start, 3 the traffic rows and the power
// table's start, then the power rows. Each step returns false until the last one.
bool ReportJob::PaintNetwork() {
    const plan::PlanReport* report = WholeReport();
    // Skipped with faults, or when the plan has no network.
    if (report == nullptr || !report->network.present) {
        return true;
    }
    const plan::NetworkResult& network = report->network;
    ReportCanvas& canvas = *m_canvas;
    switch (m_index) {
    case 0:
        canvas.NewPage();
        canvas.Heading(QObject::tr("Network"), 2);
        canvas.Paragraph(
            QObject::tr("%1 % protocol overhead on every link; a link may carry %2 % "
                        "of its capacity. Rates in Mbit/s.")
                .arg(FigureText(network.overheadPercent), FigureText(network.utilisationPercent)));
        StartTable(LinkTable(network));
        // false keeps the stage, and the next step takes case 1.
        return false;
    case 1:
        if (!PaintTableRows()) {
            return false;
        }
        PaintLinksOver(canvas, network);
        canvas.Paragraph(QObject::tr("Each bar: a link's load; a red line: what it may carry."),
                         true);
        // m_row is reused as the index of the next bar for case 2.
        m_row = 0;
        ++m_index;
        return false;
    case 2:
        // The links' bars, a page's worth a step.
        m_row = PaintBarPage(m_row, network.links.size(), HighestLinkBar(network),
                             [&network](std::size_t i) { return LinkBar(network.links[i]); });
        // Bars that are left over wait for the next step, with a new page's room.
        if (m_row < network.links.size()) {
            return false;
        }
        canvas.Heading(QObject::tr("Recorders"), 3);
        StartTable(TrafficTable(network));
        return false;
    case 3:
        if (!PaintTableRows()) {
            return false;
        }
        canvas.Paragraph(QObject::tr("Disk writes in MB of 1024 x 1024 bytes a second."));
        // Without switches the stage ends after the traffic table; m_done still gets the one count
        // that Total gives the network.
        if (network.switches.empty()) {
            ++m_done;
            return true;
        }
        canvas.Heading(QObject::tr("Power over Ethernet"), 3);
        StartTable(PowerTable(network));
        return false;
    // Case 4 and on: the power table's rows, then the switch warnings.
    default:
        if (!PaintTableRows()) {
            return false;
        }
        PaintSwitchesOver(canvas, network);
        ++m_done;
        return true;
    }
}

// Two kinds of step: at m_index 0 it starts a new page and builds the table, and StartTable makes
// m_index 1; later steps paint the table's rows.
bool ReportJob::PaintBill() {
    const plan::PlanReport* report = WholeReport();
    if (report == nullptr || !report->bill.present) {
        return true;
    }
    const plan::Bill& bill = report->bill;
    ReportCanvas& canvas = *m_canvas;
    if (m_index == 0) {
        canvas.NewPage();
        canvas.Heading(QObject::tr("Bill of materials"), 2);
        const QString currency = Visible(bill.currency);
        // The price headings carry the currency only when one is given: "Price, EUR", or else just
        // "Price".
        const auto inCurrency = [&currency](const QString& heading) {
            return currency.isEmpty() ? heading : QObject::tr("%1, %2").arg(heading, currency);
        };
        ReportTable table{{QObject::tr("Kind"), QObject::tr("Item"), QObject::tr("Quantity"),
                           inCurrency(QObject::tr("Unit price")), inCurrency(QObject::tr("Price"))},
                          {},
                          {false, false, true, true, true},
                          1,
                          {}};
        // A missing price shows as a dash.
        for (const plan::BillLine& line : bill.lines) {
            table.rows.push_back(
                {ToQString(line.kind), Visible(line.item), QString::number(line.quantity),
                 line.unitPrice ? ToQString(plan::MoneyText(*line.unitPrice)) : QStringLiteral("-"),
                 line.linePrice ? ToQString(plan::MoneyText(*line.linePrice))
                                : QStringLiteral("-")});
        }
        // The one total row (totalRows 1) holds the sum with its currency, trimmed so that no
        // currency leaves no trailing space, or a note that no prices were given.
        table.rows.push_back({QObject::tr("Total"),
                              {},
                              {},
                              {},
                              bill.priced
                                  ? QObject::tr("%1 %2")
                                        .arg(ToQString(plan::MoneyText(bill.total)), currency)
                                        .trimmed()
                                  : QObject::tr("no prices given")});
        StartTable(std::move(table));
        return false;
    }
    if (!PaintTableRows()) {
        return false;
    }
    // Said only when the bill is priced and some lines lack a price; one line gets the singular
    // sentence.
    if (bill.priced && bill.unpricedLines > 0) {
        canvas.Paragraph(bill.unpricedLines == 1
                             ? QObject::tr("The total leaves out 1 line without a price.")
                             : QObject::tr("The total leaves out %1 lines without a price.")
                                   .arg(bill.unpricedLines));
    }
    ++m_done;
    return true;
}

namespace {

// How far a report painted on its own thread is, and the caller's word to stop.
struct Painting {
    // Set by the caller's thread and read by the painting thread between steps.
    std::atomic<bool> stop = false;
    // done and total are written by the painting thread and read for progress.
    std::atomic<std::size_t> done = 0;
    std::atomic<std::size_t> total = 0;
};

// Paints the job onto the device piece by piece, saying how far it is, until done or told to stop.
ReportOutcome PaintJob(ReportJob& job, QPagedPaintDevice& device, Painting& painting) {
    // Finish is called even when Begin fails, so the canvas is ended either way.
    if (!job.Begin(device)) {
        job.Finish();
        return {false, QObject::tr("The report could not be painted.")};
    }
    while (job.Step()) {
        painting.total = job.Total();
        painting.done = job.Done();
        // A stop is seen only between steps, so the step under way always completes first.
        if (painting.stop) {
            job.Finish();
            return {true, {}};
        }
    }
    // The final count is stored so that the last progress report can show all done.
    painting.done = job.Done();
    if (!job.Finish()) {
        return {false, QObject::tr("The report could not be finished.")};
    }
    // The default outcome, when painting and finishing both succeed.
    return {};
}

// Runs `work` on a thread of its own (QPainter paints a PDF writer or a printer from any one
// thread), so that the caller's events go on meanwhile however long a piece, the file's end or
// its flushing to the disk takes; asks `progress` every few milliseconds meanwhile.
ReportOutcome Beside(const std::function<ReportOutcome(Painting&)>& work,
                     const ReportProgress& progress) {
    // painting lives on this frame and the thread takes it by reference; the loop below waits for
    // the future, so it outlives the thread's use of it.
    Painting painting;
    std::future<ReportOutcome> running =
        std::async(std::launch::async, [&work, &painting] { return work(painting); });
    constexpr std::chrono::milliseconds kTick(15);
    // Polls every 15 ms until the work is ready, asking progress each tick with done and total.
    while (running.wait_for(kTick) != std::future_status::ready) {
        // Once progress returns false, stop is set and progress is not asked again; the work still
        // runs until it sees the flag.
        if (!painting.stop && progress && !progress(painting.done, painting.total)) {
            painting.stop = true;
        }
    }
    // get returns the work's outcome, or rethrows an exception the work threw.
    return running.get();
}

} // namespace

void SetReportMargins(QPagedPaintDevice& device) {
    device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

ReportOutcome PrintReport(const plan::Plan& plan, const PlanEvaluation& evaluation,
                          const QString& planName, QDate date, QPagedPaintDevice& device,
                          const ReportProgress& progress) {
    // The job and the device outlive the thread, as Beside returns only when the work is done.
    ReportJob job(plan, evaluation, planName, date);
    return Beside([&](Painting& painting) { return PaintJob(job, device, painting); }, progress);
}

ReportOutcome WriteReportPdf(const plan::Plan& plan, const PlanEvaluation& evaluation,
                             const QString& planName, QDate date, const QString& path,
                             const ReportProgress& progress) {
    // Built before the thread starts, and kept on this frame until Beside returns.
    ReportJob job(plan, evaluation, planName, date);
    return Beside(
        [&](Painting& painting) -> ReportOutcome {
            // QSaveFile writes beside the file and renames it over the file on commit; cancelled,
            // it leaves nothing.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly)) {
                return {false, QObject::tr("Cannot write %1: %2").arg(path, file.errorString())};
            }
            // Qt's PDF goes to a temporary file first, which qpdf copies into the file with the
            // catalog's language, as Qt's writer says it only in the metadata.
            QTemporaryFile painted(QDir::temp().filePath(QStringLiteral("nvr-report-XXXXXX.pdf")));
            // XXXXXX in the name is replaced by a random part, within the system's temporary
            // directory.
            if (!painted.open()) {
                return {false, QObject::tr("Cannot write %1: %2")
                                   .arg(painted.fileName(), painted.errorString())};
            }
            ReportOutcome outcome;
            {
                QPdfWriter writer(&painted);
                writer.setTitle(job.Title());
                writer.setCreator(QStringLiteral("nvr-planner"));
                writer.setDocumentXmpMetadata(ReportMetadata(job.Title(), ReportLanguage()));
                writer.setPageSize(QPageSize(QPageSize::A4));
                SetReportMargins(writer);
                outcome = PaintJob(job, writer, painting);
            }
            // When Written is false the save is cancelled, leaving the path untouched.
            if (!outcome.Written()) {
                file.cancelWriting();
                return outcome;
            }
            if (!painted.flush()) {
                return {false, QObject::tr("Cannot write %1: %2")
                                   .arg(painted.fileName(), painted.errorString())};
            }
            // An error text from the copy cancels the save; an empty one means it succeeded.
            if (const QString failed =
                    CopyPdfWithLanguage(painted.fileName(), file, ReportLanguage());
                !failed.isEmpty()) {
                file.cancelWriting();
                return {false, QObject::tr("Cannot write %1: %2").arg(path, failed)};
            }
            // commit renames the written file over the target, and on failure the error string
            // says why.
            if (!file.commit()) {
                return {false, QObject::tr("Cannot write %1: %2").arg(path, file.errorString())};
            }
            return outcome;
        },
        progress);
}

// The looked-up string is translated in each language into that language's tag; with no
// translation, the source text is returned.
QString ReportLanguage() {
    // The translation of the report's words says which language they are in.
    return QCoreApplication::translate("nvr::planner::Report", "en",
                                       "the BCP 47 tag of the language of this translation");
}

// Builds the packet in memory: namespaces first, then xmpmeta, RDF and one Description holding
// dc:title as a default-language alternative, dc:language as a bag of one tag, dc:format and
// xmp:CreatorTool.
QByteArray ReportMetadata(const QString& title, const QString& language) {
    // XMP, an RDF/XML packet: the title, the language, the format and the program.
    QByteArray xmp;
    QXmlStreamWriter xml(&xmp);
    // The xpacket instructions open and close the packet around the XML.
    xml.writeProcessingInstruction(QStringLiteral("xpacket"),
                                   QStringLiteral("begin='' id='W5M0MpCehiHzreSzNTczkc9d'"));
    xml.writeNamespace(QStringLiteral("adobe:ns:meta/"), QStringLiteral("x"));
    const QString rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    const QString xmpBasic = QStringLiteral("http://ns.adobe.com/xap/1.0/");
    xml.writeNamespace(rdf, QStringLiteral("rdf"));
    xml.writeNamespace(dc, QStringLiteral("dc"));
    xml.writeNamespace(xmpBasic, QStringLiteral("xmp"));
    xml.writeStartElement(QStringLiteral("adobe:ns:meta/"), QStringLiteral("xmpmeta"));
    xml.writeStartElement(rdf, QStringLiteral("RDF"));
    xml.writeStartElement(rdf, QStringLiteral("Description"));
    // An empty rdf:about describes the document itself.
    xml.writeAttribute(rdf, QStringLiteral("about"), QString());
    xml.writeStartElement(dc, QStringLiteral("title"));
    xml.writeStartElement(rdf, QStringLiteral("Alt"));
    xml.writeStartElement(rdf, QStringLiteral("li"));
    xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("x-default"));
    xml.writeCharacters(title);
    // Closes li, Alt and title, in turn.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(dc, QStringLiteral("language"));
    xml.writeStartElement(rdf, QStringLiteral("Bag"));
    xml.writeTextElement(rdf, QStringLiteral("li"), language);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeTextElement(dc, QStringLiteral("format"), QStringLiteral("application/pdf"));
    xml.writeTextElement(xmpBasic, QStringLiteral("CreatorTool"), QStringLiteral("nvr-planner"));
    // Closes Description, RDF and xmpmeta.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end='w'"));
    return xmp;
}

} // namespace nvr::planner
