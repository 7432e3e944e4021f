// SPDX-License-Identifier: MIT
// Benchmarks of the planner window on the offscreen platform, held against the same plain-Qt floor
// as the calculator window (BM_StartUpFloor): start-up to the first painted frame with a recorder
// of 16 cameras, start-up until its pictures are painted too, and one edit of a camera with
// everything it updates, painted; edits and opening of plans of up to 10,000 recorders, the open
// against nvr-estimate on the same file.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/FirstPaint.h"
#include "bench/ReportPlan.h"
#include "bench/WindowBench.h"
#include "plan/PlanJson.h"
#include "planner/CameraTableModel.h"
#include "planner/PlannerWindow.h"
#include "planner/RecorderEditor.h"
#include "planner/VolumeChart.h"

extern char** environ;

namespace {

using nvr::planner::CameraTableModel;
using nvr::planner::PlanDocument;
using nvr::planner::PlannerWindow;

void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

nvr::plan::Plan SixteenCameras() {
    nvr::plan::Plan plan;
    plan.recorders.push_back(PlanDocument::NewRecorder(16));
    return plan;
}

// The pictures are built just after the window's first paint; this waits for them and paints the
// window again with them, which is when a user sees the whole window.
bool WaitForPictures(PlannerWindow& window) {
    auto* chart = window.findChild<nvr::planner::VolumeChart*>();
    // Below the form on the page of the chosen recorder, they are scrolled into view.
    if (auto* page = window.findChild<QScrollArea*>(); page != nullptr && chart != nullptr) {
        page->ensureWidgetVisible(chart);
    }
    for (int round = 0; chart != nullptr && !chart->HasViews() && round < 100; ++round) {
        QCoreApplication::processEvents();
    }
    if (chart == nullptr || !chart->HasViews()) {
        return false;
    }
    window.repaint();
    return true;
}

std::unique_ptr<PlannerWindow> BuildPlanner() {
    auto window = std::make_unique<PlannerWindow>();
    window->Document().Reset(SixteenCameras(), QString());
    window->resize(1200, 860);
    return window;
}

void BM_StartUpPlanner16Cameras(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<PlannerWindow> window = BuildPlanner();
        if (!ShowAndWaitForFirstPaint(*window)) {
            state.SkipWithError("the planner was never painted");
            break;
        }
        state.PauseTiming();
        window.reset();
        Settle();
        state.ResumeTiming();
    }
}

void BM_StartUpPlannerWithPictures16Cameras(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<PlannerWindow> window = BuildPlanner();
        if (!ShowAndWaitForFirstPaint(*window) || !WaitForPictures(*window)) {
            state.SkipWithError("the planner's pictures were never painted");
            break;
        }
        state.PauseTiming();
        window.reset();
        Settle();
        state.ResumeTiming();
    }
}

// One choice in the camera table, as the list editor commits it: the plan is checked and computed
// again, the table, results and both charts follow, and the window is painted.
void BM_PlannerEdit16Cameras(benchmark::State& state) {
    std::unique_ptr<PlannerWindow> window = BuildPlanner();
    if (!ShowAndWaitForFirstPaint(*window) || !WaitForPictures(*window)) {
        state.SkipWithError("the planner was never painted");
        return;
    }
    QAbstractItemModel& table = *window->Editor().Cameras().model();
    const QModelIndex quality = table.index(15, CameraTableModel::Quality);
    bool low = false;
    for (auto _ : state) {
        low = !low;
        table.setData(quality, low ? QStringLiteral("Low") : QStringLiteral("Highest"),
                      Qt::EditRole);
        QCoreApplication::processEvents();
    }
    if (window->Document().Plan().recorders[0].cameras[15].quality != (low ? "Low" : "Highest")) {
        state.SkipWithError("the edit did not reach the plan");
    }
}

// One camera edit of the first recorder, with everything it updates, painted, in plans of 1 to
// 10,000 recorders: held against the edit at 1 recorder, it shows how the cost grows with the
// plan.
void BM_PlannerEditAtRecorders(benchmark::State& state) {
    auto window = std::make_unique<PlannerWindow>();
    window->Document().Reset(nvr::bench::RecordersOfEightCameras(state.range(0)), QString());
    window->resize(1200, 860);
    if (!ShowAndWaitForFirstPaint(*window) || !WaitForPictures(*window)) {
        state.SkipWithError("the planner was never painted");
        return;
    }
    QAbstractItemModel& table = *window->Editor().Cameras().model();
    const QModelIndex quality = table.index(7, CameraTableModel::Quality);
    bool low = false;
    const std::size_t computed = window->Document().RecordersComputed();
    for (auto _ : state) {
        low = !low;
        table.setData(quality, low ? QStringLiteral("Low") : QStringLiteral("Highest"),
                      Qt::EditRole);
        window->repaint();
        QCoreApplication::processEvents();
    }
    if (window->Document().Plan().recorders[0].cameras[7].quality != (low ? "Low" : "Highest")) {
        state.SkipWithError("the edit did not reach the plan");
    }
    state.counters["computed_per_edit"] =
        static_cast<double>(window->Document().RecordersComputed() - computed) /
        static_cast<double>(state.iterations());
}

// The plan file of `recorders` recorders of RecordersOfEightCameras, written once for the run, as
// the planner saves it.
QString PlanFileOf(std::int64_t recorders) {
    static QTemporaryDir folder;
    static std::map<std::int64_t, QString> files;
    QString& path = files[recorders];
    if (path.isEmpty()) {
        path = folder.filePath(QStringLiteral("plan-%1.json").arg(recorders));
        QFile file(path);
        const std::string json =
            nvr::plan::WritePlanJson(nvr::bench::RecordersOfEightCameras(recorders));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(json.data(), static_cast<qint64>(json.size())) !=
                static_cast<qint64>(json.size())) {
            path.clear();
        }
    }
    return path;
}

// The calling thread's processor time so far, in milliseconds.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Opening a plan file in the shown window until the window is painted with it; against
// nvr-estimate's report of the same file (BM_EstimatePlanFile). The longest wait between two turns
// of the window's event loop while it opens is counted too: a timer asks to be called every 5 ms,
// and the longest gap between its calls is the longest the window stalled; the most processor
// time its thread used in one gap is counted beside it. `again`: over the same plan open already,
// whose recorders the window lets go of as it opens the file; else from a one-recorder plan each
// time.
void OpenPlanFile(benchmark::State& state, bool again) {
    const QString path = PlanFileOf(state.range(0));
    auto window = std::make_unique<PlannerWindow>();
    window->resize(1200, 860);
    if (path.isEmpty() || !ShowAndWaitForFirstPaint(*window)) {
        state.SkipWithError("the planner was never painted");
        return;
    }
    // The open is measured, not a dialog the user would look at.
    window->SetProgressAfter(std::chrono::hours(1));
    const auto* chart = window->findChild<nvr::planner::VolumeChart*>();
    if (again && !window->OpenFile(path)) {
        state.SkipWithError("the plan did not open");
        return;
    }
    double longest = 0.0;
    // The most processor time the window's thread used between two of the timer's calls: the
    // longest slice of work, which a loaded machine stretches by making the thread wait.
    double longestCpu = 0.0;
    double cpuAtTick = ThreadCpuMs();
    QElapsedTimer since;
    QTimer tick;
    tick.setInterval(5);
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double gap = static_cast<double>(since.nsecsElapsed()) / 1e6;
        const double cpu = ThreadCpuMs();
        longest = std::max(longest, gap);
        longestCpu = std::max(longestCpu, cpu - cpuAtTick);
        cpuAtTick = cpu;
        since.restart();
    });
    for (auto _ : state) {
        state.PauseTiming();
        if (!again) {
            window->Document().Reset(PlanDocument::NewPlan(), QString());
        }
        Settle();
        // The plan let go of is freed beside the window: done before the next open is timed.
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
        since.start();
        cpuAtTick = ThreadCpuMs();
        tick.start();
        if (!window->OpenFile(path)) {
            state.SkipWithError("the plan did not open");
            break;
        }
        // Back in the event loop, as the program is after an open, before the window is painted:
        // what the open leaves to later turns (the names of a large plan measured) is done, then
        // the whole window painted.
        do {
            QCoreApplication::processEvents();
        } while (!chart->DaysNamesMeasured());
        window->repaint();
        QCoreApplication::processEvents();
        tick.stop();
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["longest_slice_cpu_ms"] = longestCpu;
}

void BM_PlannerOpen(benchmark::State& state) {
    OpenPlanFile(state, false);
}

void BM_PlannerOpenAgain(benchmark::State& state) {
    OpenPlanFile(state, true);
}

// nvr-estimate's text report of the same plan file, written to /dev/null: the floor of the open.
void BM_EstimatePlanFile(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(PlanFileOf(state.range(0)));
    std::vector<char*> argv{const_cast<char*>(NVR_ESTIMATE), const_cast<char*>(path.constData()),
                            nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("nvr-estimate did not report the plan");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

// What one run of nvr-bench-report said and used.
struct ReportRun {
    bool ok = false;
    double writingMs = 0.0; // the report's writing alone
    double longestMs = 0.0; // the longest wait between two of the report's pieces
    double peakMB = 0.0;    // the whole process's peak resident memory, 10^6 bytes
};

// Runs nvr-bench-report as its own process, so that its peak memory is the report's alone; the
// process says it itself (see ReportMain.cpp).
ReportRun RunReport(const char* kind, std::int64_t recorders, const std::string& file) {
    std::string program = NVR_BENCH_REPORT;
    std::string kindArgument = kind;
    std::string count = std::to_string(recorders);
    std::string path = file;
    char* argv[] = {program.data(), kindArgument.data(), count.data(), path.data(), nullptr};
    int out[2];
    ReportRun run;
    if (pipe(out) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got = 0; started && (got = read(out[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    if (!started) {
        return run;
    }
    int status = 0;
    waitpid(child, &status, 0);
    double peakKiB = 0.0;
    run.ok =
        WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
        std::sscanf(said.c_str(), "%lf %lf %lf", &run.writingMs, &run.longestMs, &peakKiB) == 3 &&
        peakKiB > 0.0;
    run.peakMB = peakKiB * 1024.0 / 1e6;
    return run;
}

// The PDF report of plans of 1 to 5,000 recorders, each held against its floor in the same run:
// the same plan built and evaluated in the same kind of process, writing an empty report through
// the same PDF writer. Time is the writing alone; memory the whole process's peak.
void BM_ReportPdfAtRecorders(benchmark::State& state) {
    const std::string file = "/tmp/nvr-bench-report-" + std::to_string(getpid()) + ".pdf";
    ReportRun report;
    ReportRun floor;
    for (auto _ : state) {
        floor = RunReport("floor", state.range(0), file);
        report = RunReport("report", state.range(0), file);
        if (!floor.ok || !report.ok) {
            state.SkipWithError("nvr-bench-report failed");
            break;
        }
        state.SetIterationTime(report.writingMs / 1e3);
    }
    std::remove(file.c_str());
    state.counters["floor_ms"] = floor.writingMs;
    state.counters["time_x_floor"] = report.writingMs / floor.writingMs;
    state.counters["ms_per_recorder"] = report.writingMs / static_cast<double>(state.range(0));
    state.counters["longest_wait_ms"] = report.longestMs;
    state.counters["peak_MB"] = report.peakMB;
    state.counters["floor_peak_MB"] = floor.peakMB;
    state.counters["memory_x_floor"] = report.peakMB / floor.peakMB;
}

} // namespace

void WarmUpPlanner() {
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<PlannerWindow> window = BuildPlanner();
        ShowAndWaitForFirstPaint(*window);
        WaitForPictures(*window);
        window.reset();
        Settle();
    }
}

BENCHMARK(BM_StartUpPlanner16Cameras)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kMedianRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartUpPlannerWithPictures16Cameras)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kMedianRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlannerEditAtRecorders)
    ->Arg(1)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlannerOpen)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlannerOpenAgain)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EstimatePlanFile)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportPdfAtRecorders)
    ->Arg(1)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlannerEdit16Cameras)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(kMedianRepetitions)
    ->ReportAggregatesOnly(true);
