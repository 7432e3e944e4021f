// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>

#include "plan/Report.h"

// The three forms nvr-estimate writes a report in. The CSV and JSON forms are for programs: one
// writer each, shared by every caller, so that they stay the same everywhere.
namespace nvr::plan {

// An aligned table per recorder, with its storage, retention and the plan's totals.
void WriteText(std::ostream& out, const PlanReport& report);
// RFC 4180 CSV with a header row: one row per camera, one per recorder's totals, one for the
// plan's totals; the "kind" column says which.
void WriteCsv(std::ostream& out, const PlanReport& report);
// One JSON document; figures as numbers, the window's texts beside them.
void WriteJson(std::ostream& out, const PlanReport& report);

std::string TextReport(const PlanReport& report);
std::string CsvReport(const PlanReport& report);
std::string JsonReport(const PlanReport& report);

} // namespace nvr::plan
