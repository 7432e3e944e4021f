// SPDX-License-Identifier: MIT
// The plan library and nvr-estimate against their floors: a plan of 10,000 recorders of 16
// cameras read, computed and written as CSV, against nlohmann-json parsing the same text alone;
// and a whole nvr-estimate process for one recorder given by options, against a process that
// does nothing. Both floors are measured in the same run, so the ratios hold on any machine.

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

#include "estimate/EstimateCommand.h"
#include "plan/PlanJson.h"
#include "plan/Report.h"
#include "plan/ReportWriters.h"

extern char** environ;

namespace {

constexpr int kRecorders = 10000;
constexpr int kCameras = 16;

// Settings vary from camera to camera, every one of them a choice the window offers.
std::string GeneratedPlan() {
    const char* const resolutions[] = {"1920x1080", "1280x720", "640x352", "640x480", "704x480"};
    const char* const qualities[] = {"Highest", "High", "Standard", "Low", "Lowest"};
    const int rates[] = {30, 25, 15, 12, 7, 6, 1};
    const char* const layouts[] = {R"("disk": "4 TB")",
                                   R"("disk": "8 TB", "disks": 6, "layout": "raid6")",
                                   R"("disk": 3000, "disks": 4, "layout": "raid10")"};
    std::string json = R"({"version": 1, "recorders": [)";
    for (int recorder = 0; recorder < kRecorders; ++recorder) {
        json += recorder > 0 ? ",\n" : "\n";
        json += R"({"name": "Site )" + std::to_string(recorder + 1) + R"(", "channels": 16, )" +
                layouts[recorder % 3] + R"(, "retention-days": 30, "cameras": [)";
        for (int camera = 0; camera < kCameras; ++camera) {
            const int n = recorder * kCameras + camera;
            json += camera > 0 ? ", " : "";
            json += R"({"resolution": ")" + std::string(resolutions[n % 5]) + R"(", "quality": ")" +
                    qualities[(n / 5) % 5] + R"(", "frame-rate": )" +
                    std::to_string(rates[(n / 25) % 7]) + R"(, "audio": )" +
                    (n % 2 == 0 ? "true" : "false") + "}";
        }
        json += "]}";
    }
    json += "\n]}\n";
    return json;
}

const std::string& Plan() {
    static const std::string plan = GeneratedPlan();
    return plan;
}

void BM_ParsePlanJsonOnly(benchmark::State& state) {
    const std::string& json = Plan();
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(json);
        benchmark::DoNotOptimize(document);
    }
    // The plan is a few MB: its size is far within the signed count of bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_ParsePlanJsonOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ReadComputeWriteCsv(benchmark::State& state) {
    const std::string& json = Plan();
    std::size_t written = 0;
    for (auto _ : state) {
        const nvr::plan::PlanOrErrors plan = nvr::plan::ReadPlanJson(json);
        const nvr::plan::PlanReport report = nvr::plan::Compute(std::get<nvr::plan::Plan>(plan));
        const std::string csv = nvr::plan::CsvReport(report);
        written = csv.size();
        benchmark::DoNotOptimize(csv.data());
    }
    state.counters["csv_MB"] = static_cast<double>(written) / 1e6;
    // The plan is a few MB: its size is far within the signed count of bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_ReadComputeWriteCsv)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The three steps apart, to see where the time goes.
void BM_StepRead(benchmark::State& state) {
    for (auto _ : state) {
        nvr::plan::PlanOrErrors plan = nvr::plan::ReadPlanJson(Plan());
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_StepRead)->Unit(benchmark::kMillisecond);

void BM_StepCompute(benchmark::State& state) {
    const nvr::plan::Plan plan = std::get<nvr::plan::Plan>(nvr::plan::ReadPlanJson(Plan()));
    for (auto _ : state) {
        nvr::plan::PlanReport report = nvr::plan::Compute(plan);
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_StepCompute)->Unit(benchmark::kMillisecond);

void BM_StepWriteCsv(benchmark::State& state) {
    const nvr::plan::PlanReport report =
        nvr::plan::Compute(std::get<nvr::plan::Plan>(nvr::plan::ReadPlanJson(Plan())));
    for (auto _ : state) {
        std::string csv = nvr::plan::CsvReport(report);
        benchmark::DoNotOptimize(csv);
    }
}
BENCHMARK(BM_StepWriteCsv)->Unit(benchmark::kMillisecond);

// What the process below does once it runs: the options read, the recorder computed, the CSV
// written, all in-process.
void BM_EstimateOneRecorderInProcess(benchmark::State& state) {
    const std::vector<std::string> arguments = {
        "--channels", "16",    "--quality",        "High", "--disk",   "8 TB", "--disks", "6",
        "--layout",   "raid6", "--retention-days", "30",   "--format", "csv"};
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(nvr::estimate::RunEstimate(arguments, in, out, err));
    }
}
BENCHMARK(BM_EstimateOneRecorderInProcess)->Unit(benchmark::kMicrosecond);

// Starts a program with its output thrown away and waits for it to end.
void RunProcess(benchmark::State& state, std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    double childSeconds = 0.0; // user and system time of the child itself
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError(("cannot start " + arguments[0]).c_str());
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        childSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError((arguments[0] + " failed").c_str());
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["child_cpu_us"] = benchmark::Counter(
        childSeconds * 1e6 /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

void BM_ProcessFloor(benchmark::State& state) {
    RunProcess(state, {NVR_BENCH_NOOP});
}
BENCHMARK(BM_ProcessFloor)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

void BM_ProcessEstimateOneRecorder(benchmark::State& state) {
    RunProcess(state,
               {NVR_ESTIMATE, "--channels", "16", "--quality", "High", "--disk", "8 TB", "--disks",
                "6", "--layout", "raid6", "--retention-days", "30", "--format", "csv"});
}
BENCHMARK(BM_ProcessEstimateOneRecorder)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

// The console table, keeping the median of each benchmark for the ratios below it.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
                run.aggregate_name == "median") {
                m_medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                const auto child = run.counters.find("child_cpu_us");
                if (child != run.counters.end()) {
                    m_medians[run.run_name.function_name + "/child_cpu"] =
                        child->second.value / 1e6;
                }
            }
        }
    }
    double Of(const std::string& name) const {
        const auto it = m_medians.find(name);
        return it == m_medians.end() ? -1.0 : it->second;
    }

private:
    std::map<std::string, double> m_medians;
};

void PrintRatio(const char* what, double ours, double floor, double target) {
    if (ours < 0 || floor <= 0) {
        std::printf("%s: not measured\n", what);
        return;
    }
    const double ratio = ours / floor;
    std::printf("%s: %.3g s against %.3g s, ratio %.2fx", what, ours, floor, ratio);
    if (target > 0) {
        std::printf(" (target at most %.2fx: %s)", target, ratio <= target ? "met" : "MISSED");
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Generated plan: %d recorders of %d cameras, %.1f MB of JSON\n", kRecorders,
                kCameras, static_cast<double>(Plan().size()) / 1e6);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    PrintRatio("Plan read, computed and written as CSV, median",
               reporter.Of("BM_ReadComputeWriteCsv"), reporter.Of("BM_ParsePlanJsonOnly"), 1.5);
    PrintRatio("One recorder from options, whole process, median",
               reporter.Of("BM_ProcessEstimateOneRecorder"), reporter.Of("BM_ProcessFloor"), 0);
    PrintRatio("The same in the child's own CPU time, median",
               reporter.Of("BM_ProcessEstimateOneRecorder/child_cpu"),
               reporter.Of("BM_ProcessFloor/child_cpu"), 0);
    benchmark::Shutdown();
    return 0;
}
