// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTextDocument>

#include "plan/Plan.h"
#include "planner/PlanEvaluation.h"
#include "planner/SaveFile.h"

class QPagedPaintDevice;

// The report for the customer: plan name and date, each recorder's cameras and results with its
// picture, the plan's totals and the units used. One document, for the PDF file and the printer.
namespace nvr::planner {

std::unique_ptr<QTextDocument> BuildReport(const plan::Plan& plan, const PlanEvaluation& evaluation,
                                           const QString& planName, QDate date);

// The report's margins, in the PDF file and on paper alike; the paper's size is the device's.
void SetReportMargins(QPagedPaintDevice& device);

// Lays the report out on the device's pages and draws it there.
void PrintReport(QTextDocument& report, QPagedPaintDevice& device);

// The report as a PDF file, written as a plan file is: the old file stays whole if it fails.
SaveOutcome WriteReportPdf(QTextDocument& report, const QString& path);

// The language the report's words are in, as a BCP 47 tag: "en", or a translation's own.
QString ReportLanguage();
// The report's XMP metadata: its title and language, the PDF format, the program that wrote it.
QByteArray ReportMetadata(const QString& title, const QString& language);

} // namespace nvr::planner
