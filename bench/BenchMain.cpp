// SPDX-License-Identifier: MIT
// The benchmark program: Google Benchmark's table, then the figures held against the targets.

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "bench/WindowBench.h"
#include "res/Resources.h"

namespace {

// Real and CPU time per iteration, in seconds.
struct Timing {
    double real = -1.0; // negative: the benchmark did not run
    double cpu = -1.0;
    // User counters by name, such as longest_stall_ms, which PrintTargets reads for the
    // plan-opening lines.
    std::map<std::string, double> counters;
};

// The console table, keeping each result's times: the median where a benchmark was repeated,
// else its one run.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    // Tabular output puts counters in columns. main asks for colour only when stdout is a
    // terminal.
    explicit TargetReporter(bool color) : ConsoleReporter(color ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        // Prints the normal table first. The loop below then only records times.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A failed run is not stored, so Of returns the negative default and PrintTargets
            // leaves that line out.
            if (run.error_occurred) {
                continue;
            }
            // Other aggregates, such as mean or standard deviation, are dropped. Each run kept
            // here overwrites the entry for its name, so the last one reported wins.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                // The multiplier is time units per second, for example 1e9 for nanoseconds.
                // Dividing gives seconds: 2,500,000 ns / 1e9 = 0.0025 s.
                const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
                Timing timing{run.GetAdjustedRealTime() / perSecond,
                              run.GetAdjustedCPUTime() / perSecond,
                              {}};
                for (const auto& [name, counter] : run.counters) {
                    timing.counters[name] = counter.value;
                }
                m_timings[run.run_name.function_name] = timing;
                // Each result is stored twice. "BM_PlannerEditAtRecorders/50" finds one argument
                // case. The bare name then holds whichever case was stored last.
                m_timings[run.run_name.function_name + '/' + run.run_name.args] = timing;
            }
        }
    }

    // A name never reported comes back with real and cpu at -1. Every check in PrintTargets treats
    // that as not run.
    Timing Of(const std::string& name) const {
        const auto it = m_timings.find(name);
        return it == m_timings.end() ? Timing{} : it->second;
    }

private:
    std::map<std::string, Timing> m_timings;
};

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

void PrintTargets(const TargetReporter& reporter) {
    // Allowed start-up ratio against the plain-Qt floor. For example, 25 ms over a 20 ms floor is
    // 1.25, which is met.
    constexpr double kStartUpRatio = 1.25;
    constexpr double kCalculateSeconds = 100e-6;
    const Timing ours = reporter.Of("BM_StartUpDialog");
    const Timing floor = reporter.Of("BM_StartUpFloor");
    const Timing calculate = reporter.Of("BM_OnCalculate16Channels");
    std::printf("\n");
    // Each line is printed only when both of its times are positive. A missing benchmark therefore
    // prints nothing instead of a ratio.
    if (ours.real > 0 && floor.real > 0) {
        const double ratio = ours.real / floor.real;
        std::printf("Start-up to first paint, median: %.2f ms, plain-Qt floor %.2f ms, ratio "
                    "%.2fx (target at most %.2fx: %s); in CPU time %.2fx\n",
                    ours.real * 1e3, floor.real * 1e3, ratio, kStartUpRatio,
                    Verdict(ratio <= kStartUpRatio), ours.cpu / floor.cpu);
    }
    const Timing createOurs = reporter.Of("BM_CreateDialog");
    const Timing createFloor = reporter.Of("BM_CreateFloor");
    if (createOurs.real > 0 && createFloor.real > 0) {
        std::printf("Of which building the window, median: %.2f ms, floor %.2f ms, ratio %.2fx\n",
                    createOurs.real * 1e3, createFloor.real * 1e3,
                    createOurs.real / createFloor.real);
    }
    const Timing planner = reporter.Of("BM_StartUpPlanner16Cameras");
    if (planner.real > 0 && floor.real > 0) {
        // The planner is measured against the same dialog-less floor, with the calculator's own
        // ratio target.
        const double ratio = planner.real / floor.real;
        std::printf("Planner start-up to first paint with 16 cameras, median: %.2f ms, the same "
                    "floor %.2f ms, ratio %.2fx (the calculator's target %.2fx: %s)\n",
                    planner.real * 1e3, floor.real * 1e3, ratio, kStartUpRatio,
                    Verdict(ratio <= kStartUpRatio));
    }
    const Timing pictures = reporter.Of("BM_StartUpPlannerWithPictures16Cameras");
    if (pictures.real > 0 && floor.real > 0) {
        std::printf("Planner start-up until its pictures are painted too, median: %.2f ms, ratio "
                    "%.2fx the floor\n",
                    pictures.real * 1e3, pictures.real / floor.real);
    }
    const Timing edit = reporter.Of("BM_PlannerEdit16Cameras");
    if (edit.real > 0 && floor.real > 0) {
        // One frame at 60 Hz is about 16.7 ms. The edit must be strictly under it.
        constexpr double kFrameSeconds = 1.0 / 60.0;
        std::printf("Planner: one camera edit with 16 cameras, painted, median: %.2f ms (%.2fx the "
                    "floor's start-up; target within one 60 Hz frame, %.1f ms: %s)\n",
                    edit.real * 1e3, edit.real / floor.real, kFrameSeconds * 1e3,
                    Verdict(edit.real < kFrameSeconds));
    }
    const Timing oneRecorder = reporter.Of("BM_PlannerEditAtRecorders/1");
    // Each size is compared with the one-recorder edit. For example, 3 ms at 5000 recorders over 2
    // ms at 1 recorder is 1.5x, which is met because the check is <=.
    for (const char* recorders : {"50", "500", "5000", "10000"}) {
        constexpr double kEditGrowth = 1.5;
        const Timing many = reporter.Of(std::string("BM_PlannerEditAtRecorders/") + recorders);
        if (many.real > 0 && oneRecorder.real > 0) {
            const double ratio = many.real / oneRecorder.real;
            std::printf("Planner: one camera edit painted with %s recorders, median: %.2f ms, "
                        "%.2fx the edit with 1 (%.2f ms; target at most %.1fx: %s)\n",
                        recorders, many.real * 1e3, ratio, oneRecorder.real * 1e3, kEditGrowth,
                        Verdict(ratio <= kEditGrowth));
        }
    }
    for (const char* recorders : {"1", "1000", "10000"}) {
        constexpr double kOpenRatio = 2.0;
        constexpr double kStallMs = 100.0;
        const Timing estimate = reporter.Of(std::string("BM_EstimatePlanFile/") + recorders);
        // Both the first opening and the reopening of the same file are held against the same
        // nvr-estimate time for that size.
        for (const auto& [name, over] : {std::pair{"BM_PlannerOpen/", "a one-recorder plan"},
                                         std::pair{"BM_PlannerOpenAgain/", "the same plan"}}) {
            const Timing open = reporter.Of(std::string(name) + recorders);
            if (open.real <= 0 || estimate.real <= 0) {
                continue;
            }
            const double ratio = open.real / estimate.real;
            // When the counter is absent, the stall is set to -1. The check stall >= 0 then marks
            // it MISSED.
            const double stall = open.counters.count("longest_stall_ms") != 0
                                     ? open.counters.at("longest_stall_ms")
                                     : -1.0;
            std::printf("Planner: opening a plan of %s recorders over %s until painted, median: "
                        "%.2f ms, %.2fx nvr-estimate on the same file (%.2f ms; target at most "
                        "%.1fx: %s); longest stall %.1f ms (target at most %.0f ms: %s)\n",
                        recorders, over, open.real * 1e3, ratio, estimate.real * 1e3, kOpenRatio,
                        Verdict(ratio <= kOpenRatio), stall, kStallMs,
                        Verdict(stall >= 0 && stall <= kStallMs));
        }
    }
    // The target is in seconds: 100e-6 s is 100 us, so 80 us is met.
    if (calculate.real > 0) {
        std::printf("OnCalculate with 16 channels counted, median: %.1f us (target under "
                    "%.0f us: %s)\n",
                    calculate.real * 1e6, kCalculateSeconds * 1e6,
                    Verdict(calculate.real < kCalculateSeconds));
    }
}

} // namespace

// The platform variable must be set before QApplication is built, because Qt picks its platform
// plugin while constructing it.
int main(int argc, char** argv) {
    // The window benchmarks measure our code and Qt's, not a display server: always offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    nvr::res::RegisterResources();
    QApplication app(argc, argv);
    // Repetitions of different benchmarks take turns in random order, so that a spell of load on
    // the machine falls on our start-up and the floor's alike. A later argument can turn it off.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    // QApplication has already taken its own options out of argv. Copying argv lets the extra flag
    // go in without writing into argv.
    std::vector<char*> args(argv, argv + argc);
    // The flag is placed right after the program name, so a flag given later on the command line
    // overrides it.
    args.insert(args.begin() + 1, interleave);
    // The count leaves out the trailing null, since argv[argc] is null by convention.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    // Initialize consumes the flags it knows and lowers count to match.
    benchmark::Initialize(&count, args.data());
    // Any argument still left is unknown, so the program stops before running anything.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    WarmUpWindows();
    WarmUpPlanner();
    // The same check passed to TargetReporter decides whether the table is coloured.
    TargetReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The reporter still holds its timings after Shutdown, so the target lines print below the
    // table.
    PrintTargets(reporter);
    // Exits 0 even when a target is MISSED; the verdicts are only printed.
    return 0;
}
