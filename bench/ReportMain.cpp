// SPDX-License-Identifier: MIT
// One PDF report of a plan of N recorders of 8 cameras, for the report's benchmark to measure
// as a whole process (its peak memory is the process's): "report N FILE" writes the report as
// the planner's Export PDF does; "floor N FILE" builds and evaluates the same plan and writes an
// empty report, its title alone on one page, through the same PDF writer and file. Prints the
// milliseconds the writing took, the longest the caller's thread went between two looks at the
// report's progress (where a window handles its events), and the process's peak memory in KiB.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "bench/ReportPlan.h"
#include "planner/PlanEvaluation.h"
#include "planner/ReportPdf.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The process's peak resident memory in KiB, as the kernel keeps it for this program alone (the
// rusage of a child started by posix_spawn starts from its parent's, which it shared until exec).
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

bool WriteEmptyReport(const QString& path, const QString& title) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setPageSize(QPageSize(QPageSize::A4));
        nvr::planner::SetReportMargins(writer);
        QPainter painter(&writer);
        painter.drawText(QPointF(0, 200), title);
    }
    return file.commit();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s report|floor RECORDERS FILE\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const long recorders = std::strtol(argv[2], nullptr, 10);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const QGuiApplication app(argc, argv);
    const nvr::plan::Plan plan = nvr::bench::RecordersOfEightCameras(recorders);
    const nvr::planner::PlanEvaluation evaluation = nvr::planner::Evaluate(plan);
    const QString path = QString::fromLocal8Bit(argv[3]);
    const QString title = QStringLiteral("bench");

    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    double longest = 0.0;
    bool written = false;
    if (kind == "floor") {
        written = WriteEmptyReport(path, title);
    } else {
        const nvr::planner::ReportOutcome outcome = nvr::planner::WriteReportPdf(
            plan, evaluation, title, QDate(2026, 1, 1), path, [&](std::size_t, std::size_t) {
                const Clock::time_point now = Clock::now();
                longest = std::max(longest, Milliseconds(now - last));
                last = now;
                return true;
            });
        longest = std::max(longest, Milliseconds(Clock::now() - last));
        written = outcome.Written();
    }
    if (!written) {
        std::fprintf(stderr, "%s: the report was not written\n", argv[0]);
        return 1;
    }
    std::printf("%.3f %.3f %ld\n", Milliseconds(Clock::now() - start), longest, PeakKiB());
    return 0;
}
