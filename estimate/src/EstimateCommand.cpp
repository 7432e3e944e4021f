// SPDX-License-Identifier: MIT
#include "estimate/EstimateCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <variant>

#include "HeldOutput.h"
#include "RecorderOptions.h"
#include "plan/CameraPresets.h"
#include "plan/Capacity.h"
#include "plan/PlanJson.h"
#include "plan/PlanStream.h"
#include "plan/Report.h"
#include "plan/ReportWriters.h"
#include "plan/Validate.h"
#include "res/Version.h"

namespace nvr::estimate {

namespace {

const char* const kFooter =
    R"(Units: volumes are counted as the calculator window counts them: 1 MB = 1024 KB,
1 GB = 1024 x 1024 KB; bit rates in Mbit/s, 1 Mbit = 1000 kbit. Capacity is counted from the
disks' bytes as disk makers sell them: a disk of N TB holds N x 10^12 bytes, one of N GB N x 10^9,
so a 4 TB disk holds 3725.29 GB of the volumes' GB and shows as 3.64 TiB (1 TiB = 1024^4 bytes).
--capacity-rule window counts as the calculator window does instead (a disk of N TB holds
1000 x N GB, no reserve), so that the texts equal the window's; it promises 7.4 % more than the
disks hold, which is why it is not the default.
A setting given as N:VALUE is for camera N (counted from 1); without N: it is for every camera,
as the window's ALL row sets every row, and a camera's own setting wins.

Examples:
  nvr-estimate --channels 16 --quality High --disk "4 TB"
  nvr-estimate --resolution 3:1280x720 --frame-rate 3:15 --off 8 --retention-days 30
  nvr-estimate --disk "8 TB" --disks 6 --layout raid6 --retention-days 60
  nvr-estimate --format csv site-plans.json > sites.csv
  nvr-estimate campus.json
  nvr-estimate --channels 12 --source estimated --resolution 4MP --codec h265 --frame-rate 20
  nvr-estimate --source given --bit-rate 4096 --peak-bit-rate 6144 --recording motion \
      --activity-percent 20 --events-per-hour 12 --retention-days 30
  nvr-estimate --camera-preset "4 MP dome, H.265, 20 fps, medium scene" --camera-preset "2:2 MP PTZ, H.264, 30 fps, high scene, audio"
  nvr-estimate --recording schedule --schedule "mon-fri 08:00-18:00; mon-fri 00:00-08:00 motion"

Bit rates: a table camera takes the window's table (up to 8 channels the first, more the
second); a given camera its own average (and peak) in kbit/s, whatever the channel count; an
estimated one the model of docs/bit-rate-model.md. Storage counts the average, the network the
peak (the average x 1.5 where none is given). Audio adds 64 kbit/s. A schedule's GB/day is the
average day of its week; the busiest day is shown too. An estimate is a starting point: a rate
from the camera's datasheet or measured on site is better.

Network: a plan file's "network" (uplinks, switches and their cameras, viewers), "prices" and
"project" add each link's load against its capacity (peak recording behind it + viewing, + 15 %
overhead, against 70 % of the capacity by default), each recorder's traffic in and out and its
disk writes, each switch's PoE power against its budget and its ports' standard, and the bill of
materials; see docs/network.md.

Exit status: 0 with a report on standard output; 1 when the report cannot be written, with
the reason on standard error; 2 when an option or the plan is refused, with one line per fault
on standard error and nothing on standard output, except that a plan whose report passes 1 MiB
before a fault is found has had the recorders before the fault written (only status 0 means a
whole report).)";

// Computes each recorder as the plan hands it over and writes it at once, keeping only the plan's
// sums.
class ReportConsumer final : public plan::PlanConsumer {
public:
    ReportConsumer(plan::ReportFormat format, std::ostream& out,
                   std::optional<plan::CapacityRule> rule)
        : m_writer(plan::MakeReportWriter(format, out)), m_rule(rule) {}

    void Begin(const plan::PlanHead& head) override {
        m_report = plan::StartReport(m_rule.value_or(head.capacityRule), head.model);
        m_report.project = head.project.value_or(plan::Project{});
        m_network.emplace(head.network, head.prices);
        m_writer->Begin(m_report);
    }

    void Take(const plan::Recorder& recorder, std::size_t position) override {
        const plan::RecorderResult result =
            plan::ComputeRecorder(recorder, position, m_report.rule, m_report.model);
        plan::AddRecorder(m_report, result);
        m_writer->Recorder(result, m_network->Add(recorder, result));
    }

    void Finish() {
        plan::FinishTotals(m_report);
        m_report.network = m_network->Figures();
        m_report.bill = m_network->Purchases();
        m_writer->End(m_report);
    }

private:
    std::unique_ptr<plan::ReportWriter> m_writer;
    std::optional<plan::CapacityRule> m_rule; // given on the command line
    plan::PlanReport m_report;
    std::optional<plan::NetworkTally> m_network; // from Begin
};

// A line may hold what the user typed or the file says; a terminal shows it, never obeys it.
void Refuse(std::ostream& err, const std::string& line) {
    err << "nvr-estimate: " << plan::Visible(line) << '\n';
}

// Every fault of one list, one line each; the status says the input was refused.
int RefuseAll(std::ostream& err, const plan::PlanErrors& errors) {
    for (const plan::PlanError& error : errors) {
        Refuse(err, error.Text());
    }
    return kExitRefused;
}

// What the program is asked to do, besides describing a recorder by options.
struct ProgramOptions {
    std::string planFile;
    std::string format = "text";
    bool listPresets = false;
    std::string capacityRule;
};

void AddProgramOptions(CLI::App& app, ProgramOptions& options) {
    app.set_version_flag("--version", "nvr-estimate " NVR_VERSION_STRING);
    app.footer(kFooter);
    app.get_formatter()->column_width(34);
    app.add_option("PLAN", options.planFile,
                   "Plan file (JSON) of one or more recorders; - reads standard input");
    app.add_option("--format", options.format, "Output: an aligned text table, CSV or JSON")
        ->check(CLI::IsMember({"text", "csv", "json"}))
        ->capture_default_str();
    app.add_flag("--presets", options.listPresets,
                 "List the camera presets, the user's own (from the file named) and the shipped "
                 "ones, and stop");
    app.add_option("--capacity-rule", options.capacityRule,
                   "disk-makers: N TB = N x 10^12 bytes, with a reserve (the default); window: "
                   "as the calculator window counts, N TB = 1000 x N x 1024^3 bytes, no reserve; "
                   "overrides a plan file's \"capacity-rule\"")
        ->check(CLI::IsMember({"disk-makers", "window"}))
        ->type_name("RULE");
}

plan::ReportFormat FormatNamed(const std::string& name) {
    return name == "csv"    ? plan::ReportFormat::Csv
           : name == "json" ? plan::ReportFormat::Json
                            : plan::ReportFormat::Text;
}

// --presets: the user's own presets, then the shipped ones.
int ListPresets(std::ostream& out, std::ostream& err) {
    plan::PresetsOrErrors user = plan::ReadUserPresets();
    if (const auto* errors = std::get_if<plan::PlanErrors>(&user)) {
        return RefuseAll(err, *errors);
    }
    out << "User's presets (" << plan::UserPresetsPath() << "):\n";
    for (const plan::CameraPreset& preset : std::get<plan::Presets>(user)) {
        out << "  " << preset.name << '\n';
    }
    out << "Shipped presets:\n";
    for (const plan::CameraPreset& preset : plan::ShippedPresets()) {
        out << "  " << preset.name << '\n';
    }
    return kExitReport;
}

// The plan file (or standard input) read and handed to `consumer` recorder by recorder; nullopt
// when the file cannot be read, said on `err`.
std::optional<plan::PlanErrors> StreamPlanFile(const std::string& planFile, std::istream& in,
                                               bool ruleGiven, ReportConsumer& consumer,
                                               std::ostream& err) {
    const plan::PlanSource source =
        planFile == "-" ? plan::PlanSource::Copy(in) : plan::PlanSource::Open(planFile);
    if (!source.IsOpen()) {
        std::string line = planFile == "-" ? std::string("cannot keep the plan from standard input")
                                           : "cannot read the plan file " + plan::Quoted(planFile);
        if (!source.NotRegular().empty()) {
            line += ": it is " + source.NotRegular() + ", not a regular file";
        }
        Refuse(err, line);
        return std::nullopt;
    }
    return plan::StreamPlan(source, ruleGiven, consumer);
}

// The one recorder the options describe, handed to `consumer`; its faults when it has any.
plan::PlanErrors EstimateFromOptions(const RecorderOptions& recorder, ReportConsumer& consumer) {
    plan::PlanOrErrors planOrErrors = recorder.BuildPlan();
    if (auto* errors = std::get_if<plan::PlanErrors>(&planOrErrors)) {
        return std::move(*errors);
    }
    const plan::Plan& plan = std::get<plan::Plan>(planOrErrors);
    consumer.Begin(plan::HeadOf(plan));
    for (std::size_t position = 0; position < plan.recorders.size(); ++position) {
        consumer.Take(plan.recorders[position], position);
    }
    return {};
}

} // namespace

int RunEstimate(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err) {
    CLI::App app("Estimates the disk space, retention and bandwidth of network video recorders, "
                 "for one recorder given by options or for a plan file of many.",
                 "nvr-estimate");
    ProgramOptions options;
    AddProgramOptions(app, options);
    RecorderOptions recorder(app);

    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            app.exit(error, out, err);
            return kExitReport;
        }
        std::string message = error.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        Refuse(err, message);
        return kExitRefused;
    }
    if (options.listPresets) {
        return ListPresets(out, err);
    }
    if (!options.planFile.empty() && recorder.AnyGiven()) {
        Refuse(err, "the recorder options (" + recorder.GivenNames() +
                        ") describe a recorder of their own and cannot go with a plan file");
        return kExitRefused;
    }

    const std::optional<plan::CapacityRule> rule = plan::CapacityRuleFromName(options.capacityRule);
    // The report is held until it is known whole (up to kHeldReportBytes), so that a refused
    // plan writes nothing.
    HeldOutput held(out, kHeldReportBytes);
    std::ostream report(&held);
    ReportConsumer consumer(FormatNamed(options.format), report, rule);
    plan::PlanErrors errors;
    if (!options.planFile.empty()) {
        std::optional<plan::PlanErrors> read =
            StreamPlanFile(options.planFile, in, rule.has_value(), consumer, err);
        if (!read.has_value()) {
            return kExitRefused;
        }
        errors = std::move(*read);
    } else {
        errors = EstimateFromOptions(recorder, consumer);
    }
    if (!errors.empty()) {
        held.Discard();
        return RefuseAll(err, errors);
    }
    consumer.Finish();
    report.flush();
    held.Release();
    return kExitReport;
}

} // namespace nvr::estimate
