// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "plan/Report.h"

// The three forms nvr-estimate writes a report in. The CSV and JSON forms are for programs: one
// writer each, shared by every caller, so that they stay the same everywhere.
namespace nvr::plan {

enum class ReportFormat { Text, Csv, Json };

// Writes a report as its recorders are computed, so that none need be kept: Begin once the
// plan's rule, model and project are known, Recorder for each in plan order, End with the plan's
// totals, network and bill finished. The whole is the same text the Write functions below write
// for the same report.
class ReportWriter {
public:
    virtual ~ReportWriter() = default;
    virtual void Begin(const PlanReport& report) = 0;
    // With the recorder's traffic, which the CSV's recorder row gives.
    virtual void Recorder(const RecorderResult& recorder, const RecorderTraffic& traffic) = 0;
    virtual void End(const PlanReport& report) = 0;
};

std::unique_ptr<ReportWriter> MakeReportWriter(ReportFormat format, std::ostream& out);

// An aligned table per recorder, with its storage, retention and the plan's totals.
void WriteText(std::ostream& out, const PlanReport& report);
// RFC 4180 CSV with a header row: one row per camera, one per recorder's totals, one for the
// plan's totals; the "kind" column says which.
void WriteCsv(std::ostream& out, const PlanReport& report);
// One JSON document; figures as numbers, the window's texts beside them.
void WriteJson(std::ostream& out, const PlanReport& report);

// Phrases every report of a recorder says alike, the planner's window among them.
// A camera as reports name it: "Door (4 MP dome)" where the plan says the product it is.
std::string CameraShown(const CameraResult& camera);
// The array and the bays it takes: "4 x 8 TB, RAID 5, and 1 hot spare: 5 bays".
std::string ArrayAndBaysText(const Storage& storage);
// How the reserve is made up: "0.2 % of usable + 5 GB".
std::string ReserveMadeOfText(const RecorderResult& recorder);
// The array that holds the retention target: "2 groups of 8 x 8 TB, RAID 6, and 1 hot spare:
// 17 bays", or "none within 1024 bays".
std::string NeededArrayText(const RetentionResult& retention);
// Recorders of the kind the cameras and disks need, and why: "2 of this kind, for its cameras".
std::string RecordersNeededText(const RecorderResult& recorder);

std::string TextReport(const PlanReport& report);
std::string CsvReport(const PlanReport& report);
std::string JsonReport(const PlanReport& report);

} // namespace nvr::plan
