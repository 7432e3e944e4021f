// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QString>

#include "ReportCanvas.h"
#include "ReportCharts.h"
#include "plan/NetworkReport.h"
#include "plan/Plan.h"
#include "plan/Report.h"
#include "planner/DaysChart.h"
#include "planner/PlanEvaluation.h"
#include "planner/ReportPdf.h"

class QPagedPaintDevice;

namespace nvr::planner {

// The report for the customer, painted a piece at a time onto a PDF writer or a printer: the title
// page with the project, each recorder's cameras, results and share of the day, the whole plan
// with each recorder's days until full, the units, the network and the bill of materials. Each
// piece is small (a recorder, a few dozen rows of a table), so that the painting can say how far
// it is and stop between pieces; nothing painted is kept but the page in hand. The plan and its
// evaluation must stay as they are until the job is done.
class ReportJob {
public:
    ReportJob(const plan::Plan& plan, const PlanEvaluation& evaluation, QString planName,
              QDate date);
    ~ReportJob();
    ReportJob(const ReportJob&) = delete;
    ReportJob& operator=(const ReportJob&) = delete;

    // Starts on the device; false when it cannot be painted on.
    bool Begin(QPagedPaintDevice& device);
    // Paints the next piece; false once everything is painted.
    bool Step();
    // Ends the last page; false when the device failed.
    bool Finish();
    // How far the job is, out of Total(); the total may grow once the whole plan is computed.
    std::size_t Done() const;
    std::size_t Total() const;
    QString Title() const;

private:
    // One function per kind of page; each returns true when its pages are finished.
    bool PaintTitle();
    bool PaintRecorder();
    bool PaintWholePlan();
    bool PaintDaysChart();
    bool PaintUnits();
    bool PaintNetwork();
    bool PaintBill();
    // Bars [next, end) that fit on the page in hand, or on a new one (one bar at least), as one
    // picture; `barOf` gives none for an index without a bar. Returns the index after the last.
    std::size_t PaintBarPage(std::size_t next, std::size_t end, double highest,
                             const std::function<std::optional<ReportBar>(std::size_t)>& barOf);
    // Makes `table` the one in hand, to be painted from its first row, and moves on to the
    // stage's next part.
    void StartTable(ReportTable table);
    // Rows of the table in hand from m_row on, a step's worth; true when its last row is painted.
    bool PaintTableRows();
    // The whole plan's sums, network and bill, finished when first asked for once every recorder
    // is added; none for a plan with faults.
    const plan::PlanReport* WholeReport();

    const plan::Plan& m_plan;
    const PlanEvaluation& m_evaluation;
    QString m_planName;
    QDate m_date;
    std::unique_ptr<ReportCanvas> m_canvas;
    // The plan's sums, network and bill gathered as each recorder is painted, from the figures the
    // window has (nothing computed again, no recorder's figures kept).
    bool m_faults = false;
    plan::PlanReport m_whole;
    plan::NetworkTally m_tally;
    bool m_wholeReady = false;
    std::size_t m_stage = 0;
    std::size_t m_index = 0; // within the stage: the recorder, the bar or the table's part
    std::size_t m_done = 0;
    std::vector<DaysBar> m_days; // a bar for each recorder with figures
    double m_highestDays = 0.0;
    // The table being painted a few rows at a time, and its columns.
    ReportTable m_table;
    TableColumns m_columns;
    std::size_t m_row = 0;
};

// The language the report's words are in, as a BCP 47 tag: "en", or a translation's own.
QString ReportLanguage();
// The report's XMP metadata: its title and language, the PDF format, the program that wrote it.
QByteArray ReportMetadata(const QString& title, const QString& language);

} // namespace nvr::planner
