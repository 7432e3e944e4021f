// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>

#include <QDate>
#include <QString>

#include "plan/Plan.h"
#include "planner/PlanEvaluation.h"

class QPagedPaintDevice;

// The plan's report for the customer, as a PDF file or on a printer, painted a page at a time.
namespace nvr::planner {

// What became of a report: written, stopped by the user (no file left), or failed.
struct ReportOutcome {
    bool cancelled = false;
    QString error; // why it failed, for a user; empty when written or cancelled
    bool Written() const { return !cancelled && error.isEmpty(); }
};

// Called between the report's pieces, each a few milliseconds' work, with how far it is out of
// how much there is (which may grow as it goes); returns false to stop.
using ReportProgress = std::function<bool(std::size_t done, std::size_t total)>;

// The report's margins, in the PDF file and on paper alike; the paper's size is the device's.
void SetReportMargins(QPagedPaintDevice& device);

// Paints the report onto the device (a printer set up by the user). The plan and its evaluation
// must stay as they are until it returns.
ReportOutcome PrintReport(const plan::Plan& plan, const PlanEvaluation& evaluation,
                          const QString& planName, QDate date, QPagedPaintDevice& device,
                          const ReportProgress& progress);

// The report as an A4 PDF file at `path`, written beside it and put in its place only when whole:
// a failed or stopped report leaves the file that was there as it was, and no other.
ReportOutcome WriteReportPdf(const plan::Plan& plan, const PlanEvaluation& evaluation,
                             const QString& planName, QDate date, const QString& path,
                             const ReportProgress& progress);

} // namespace nvr::planner
