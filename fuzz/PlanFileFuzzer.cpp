// SPDX-License-Identifier: MIT
// nvr-estimate reading arbitrary plan files on standard input. It never crashes; a file it
// accepts gives status 0, a report and nothing on standard error, and reads back the same after
// it is saved; a file it refuses gives status 2, nothing on standard output and only lines that
// name the program. Whatever file the planner opens, with faults or without, it saves in the
// file's shape so that it opens again as the same plan with the same faults.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>

#include "estimate/EstimateCommand.h"
#include "fuzz/FuzzInput.h"
#include "plan/PlanJson.h"

namespace {

const char* const kFormats[] = {"text", "csv", "json"};

void CheckRefusal(const std::string& err) {
    if (err.empty()) {
        PropertyFailed("refused without a word");
    }
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("nvr-estimate: ", 0) != 0) {
            PropertyFailed("a line of the refusal does not name the program: " + line);
        }
    }
    if (err.back() != '\n') {
        PropertyFailed("the refusal does not end its last line");
    }
}

void CheckRoundTrip(const std::string& json) {
    const nvr::plan::PlanOrErrors first = nvr::plan::ReadPlanJson(json);
    const auto* plan = std::get_if<nvr::plan::Plan>(&first);
    if (plan == nullptr) {
        PropertyFailed("the program accepted a plan the library refuses");
    }
    const nvr::plan::PlanOrErrors second = nvr::plan::ReadPlanJson(nvr::plan::WritePlanJson(*plan));
    const auto* again = std::get_if<nvr::plan::Plan>(&second);
    if (again == nullptr || !(*again == *plan)) {
        PropertyFailed("a saved plan does not read back the same");
    }
}

void CheckPlannerRoundTrip(const std::string& json) {
    const nvr::plan::PlanFile first = nvr::plan::ReadPlanFile(json);
    if (!first.CanBeEdited()) {
        return;
    }
    const nvr::plan::PlanFile second =
        nvr::plan::ReadPlanFile(nvr::plan::WritePlanJson(*first.plan, first.shape));
    if (!second.CanBeEdited()) {
        PropertyFailed("the planner saves a file it refuses to open");
    }
    if (!(*second.plan == *first.plan) || !(second.faults == first.faults)) {
        PropertyFailed("a plan saved in its file's shape does not read back the same");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    CheckPlannerRoundTrip(json);
    std::istringstream in(json);
    std::ostringstream out;
    std::ostringstream err;
    const char* format = kFormats[size % 3];
    const int status = nvr::estimate::RunEstimate({"--format", format, "-"}, in, out, err);
    if (status == nvr::estimate::kExitReport) {
        if (out.str().empty() || !err.str().empty()) {
            PropertyFailed("accepted, but the report is empty or came with words on stderr");
        }
        CheckRoundTrip(json);
    } else if (status == nvr::estimate::kExitRefused) {
        if (!out.str().empty()) {
            PropertyFailed("refused, yet wrote to standard output");
        }
        CheckRefusal(err.str());
    } else {
        PropertyFailed("status " + std::to_string(status));
    }
    return 0;
}
