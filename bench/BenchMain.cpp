// The benchmark program: Google Benchmark's table, then the figures held against the targets.

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "bench/WindowBench.h"

namespace {

// The console table, keeping each result's real time per iteration in seconds: the median where
// a benchmark was repeated, else its one run.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    explicit TargetReporter(bool color) : ConsoleReporter(color ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                m_seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    // Seconds per iteration of a benchmark, or a negative number when it did not run.
    double Seconds(const std::string& name) const {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() ? -1.0 : it->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

void PrintTargets(const TargetReporter& reporter) {
    constexpr double kStartUpRatio = 1.25;
    constexpr double kCalculateSeconds = 100e-6;
    const double ours = reporter.Seconds("BM_StartUpDialog");
    const double floor = reporter.Seconds("BM_StartUpFloor");
    const double calculate = reporter.Seconds("BM_OnCalculate16Channels");
    std::printf("\n");
    if (ours > 0 && floor > 0) {
        const double ratio = ours / floor;
        std::printf("Start-up to first paint: %.2f ms, plain-Qt floor %.2f ms, ratio %.2fx "
                    "(target at most %.2fx: %s)\n",
                    ours * 1e3, floor * 1e3, ratio, kStartUpRatio, Verdict(ratio <= kStartUpRatio));
    }
    if (calculate > 0) {
        std::printf("OnCalculate with 16 channels counted, median: %.1f us (target under "
                    "%.0f us: %s)\n",
                    calculate * 1e6, kCalculateSeconds * 1e6,
                    Verdict(calculate < kCalculateSeconds));
    }
}

} // namespace

int main(int argc, char** argv) {
    // The window benchmarks measure our code and Qt's, not a display server: always offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Repetitions of different benchmarks take turns in random order, so that a spell of load on
    // the machine falls on our start-up and the floor's alike. A later argument can turn it off.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    WarmUpWindows();
    TargetReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintTargets(reporter);
    return 0;
}
