// SPDX-License-Identifier: MIT
// nvr-estimate against its floors: plans of 1,000, 10,000 and 100,000 recorders of 16 cameras,
// generated into temporary files at the start, read, computed and written in each format
// against nlohmann-json's SAX parse of the same text with a handler that does nothing; the peak
// memory of a whole nvr-estimate process on each, against the same program on a one-recorder
// plan; a plan of today's cameras against the whole document parsed; and a whole process for
// one recorder given by options, against a process that does nothing. Every floor is measured
// in the same run, so the ratios hold on any machine.

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <streambuf>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

#include "estimate/EstimateCommand.h"

extern char** environ;

namespace {

constexpr int kCameras = 16;
// The plan sizes the estimator is measured at, in recorders, so that growth shows.
constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kTodaySize = 10000;

// Settings vary from camera to camera, every one of them a choice the window offers.
std::string TableCamera(int n) {
    const char* const resolutions[] = {"1920x1080", "1280x720", "640x352", "640x480", "704x480"};
    const char* const qualities[] = {"Highest", "High", "Standard", "Low", "Lowest"};
    const int rates[] = {30, 25, 15, 12, 7, 6, 1};
    return R"({"resolution": ")" + std::string(resolutions[n % 5]) + R"(", "quality": ")" +
           qualities[(n / 5) % 5] + R"(", "frame-rate": )" + std::to_string(rates[(n / 25) % 7]) +
           R"(, "audio": )" + (n % 2 == 0 ? "true" : "false") + "}";
}

// Cameras of today: a datasheet rate or the estimate at today's sizes and codecs, continuous or on
// motion.
std::string TodayCamera(int n) {
    const char* const sizes[] = {"2MP", "4MP", "3840x2160", "5MP", "2560x1440"};
    const char* const codecs[] = {"h265", "h264", "h265-smart", "h264-smart"};
    const int rates[] = {20, 25, 15, 30};
    if (n % 3 == 0) {
        return R"({"source": "given", "bit-rate": )" + std::to_string(2048 + 512 * (n % 7)) +
               R"(, "recording": "motion", "motion": {"activity-percent": )" +
               std::to_string(10 + n % 50) + R"(, "events-per-hour": 12}})";
    }
    return R"({"source": "estimated", "resolution": ")" + std::string(sizes[n % 5]) +
           R"(", "codec": ")" + codecs[(n / 5) % 4] + R"(", "frame-rate": )" +
           std::to_string(rates[(n / 20) % 4]) + R"(, "scene": ")" +
           (n % 2 == 0 ? "medium" : "high") + R"(", "recording": )" +
           (n % 4 == 1 ? R"("motion")" : R"("continuous")") + "}";
}

std::string GeneratedPlan(int recorders, bool today) {
    const char* const layouts[] = {R"("disk": "4 TB")",
                                   R"("disk": "8 TB", "disks": 6, "layout": "raid6")",
                                   R"("disk": 3000, "disks": 4, "layout": "raid10")"};
    std::string json =
        today ? R"({"version": 2, "recorders": [)" : R"({"version": 1, "recorders": [)";
    for (int recorder = 0; recorder < recorders; ++recorder) {
        json += recorder > 0 ? ",\n" : "\n";
        json += R"({"name": "Site )" + std::to_string(recorder + 1) + R"(", "channels": 16, )" +
                layouts[recorder % 3] + R"(, "retention-days": 30, "cameras": [)";
        for (int camera = 0; camera < kCameras; ++camera) {
            const int n = recorder * kCameras + camera;
            json += camera > 0 ? ", " : "";
            json += today ? TodayCamera(n) : TableCamera(n);
        }
        json += "]}";
    }
    json += "\n]}\n";
    return json;
}

// The generated plans, as files the child processes read and as text the floors parse; the files
// go with the program.
struct PlanFile {
    std::string path;
    std::string text;
};

class PlanFiles {
public:
    ~PlanFiles() {
        for (const auto& [key, file] : m_files) {
            std::remove(file.path.c_str());
        }
    }
    const PlanFile& Of(int recorders, bool today) {
        const auto key = std::make_pair(recorders, today);
        auto found = m_files.find(key);
        if (found == m_files.end()) {
            PlanFile file;
            file.text = GeneratedPlan(recorders, today);
            std::string path =
                (std::filesystem::temp_directory_path() / "nvr-plan-XXXXXX").string();
            const int descriptor = ::mkstemp(path.data());
            if (descriptor >= 0) {
                std::size_t done = 0;
                while (done < file.text.size()) {
                    const ssize_t put =
                        ::write(descriptor, file.text.data() + done, file.text.size() - done);
                    if (put <= 0) {
                        break;
                    }
                    done += static_cast<std::size_t>(put);
                }
                ::close(descriptor);
            }
            file.path = path;
            found = m_files.emplace(key, std::move(file)).first;
        }
        return found->second;
    }

private:
    std::map<std::pair<int, bool>, PlanFile> m_files;
};

PlanFiles& Files() {
    static PlanFiles files;
    return files;
}

// The JSON library's parse with a handler that keeps nothing: the least any reader of the text
// can cost.
class NoHandler final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

void BM_SaxFloor(benchmark::State& state) {
    const std::string& json = Files().Of(static_cast<int>(state.range(0)), false).text;
    for (auto _ : state) {
        NoHandler handler;
        benchmark::DoNotOptimize(nlohmann::json::sax_parse(json, &handler));
    }
    // A plan file of this benchmark is at most a few hundred MB: far within the signed count.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}

// A stream buffer that counts what it is given and keeps nothing.
class Discard final : public std::streambuf {
public:
    std::size_t Count() const { return m_count; }

protected:
    std::streamsize xsputn(const char*, std::streamsize count) override {
        m_count += static_cast<std::size_t>(count);
        return count;
    }
    int_type overflow(int_type character) override {
        ++m_count;
        return traits_type::not_eof(character);
    }

private:
    std::size_t m_count = 0;
};

// nvr-estimate as the program runs it, in-process, on the plan file: read from the file, each
// recorder computed and written as it is read.
void EstimateFile(benchmark::State& state, const std::string& path, const char* format) {
    Discard discard;
    for (auto _ : state) {
        std::istringstream in;
        std::ostream out(&discard);
        std::ostringstream err;
        if (nvr::estimate::RunEstimate({"--format", format, path}, in, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    state.counters["output_MB"] =
        static_cast<double>(discard.Count()) / 1e6 /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_EstimateText(benchmark::State& state) {
    EstimateFile(state, Files().Of(static_cast<int>(state.range(0)), false).path, "text");
}
void BM_EstimateCsv(benchmark::State& state) {
    EstimateFile(state, Files().Of(static_cast<int>(state.range(0)), false).path, "csv");
}
void BM_EstimateJson(benchmark::State& state) {
    EstimateFile(state, Files().Of(static_cast<int>(state.range(0)), false).path, "json");
}

// The JSON report is nine times the bytes of its plan. The least writing it can cost: the
// library's serializer writing the same report, read back into the library's ordered document
// beforehand and written with the same indentation, the output counted and thrown away. Held
// beside the bare parse, it is the floor of reading the plan and writing its JSON report.
void BM_JsonDumpFloor(benchmark::State& state) {
    const std::string& path = Files().Of(static_cast<int>(state.range(0)), false).path;
    std::ostringstream report;
    std::istringstream in;
    std::ostringstream err;
    if (nvr::estimate::RunEstimate({"--format", "json", path}, in, report, err) != 0) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(report.str());
    Discard discard;
    for (auto _ : state) {
        std::ostream out(&discard);
        out << document.dump(2) << '\n';
    }
    state.counters["output_MB"] =
        static_cast<double>(discard.Count()) / 1e6 /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// Today's cameras against the whole document parsed: the target of the cameras' work.
void BM_TodayDomFloor(benchmark::State& state) {
    const std::string& json = Files().Of(kTodaySize, true).text;
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(json);
        benchmark::DoNotOptimize(document);
    }
}
void BM_TodayEstimateCsv(benchmark::State& state) {
    EstimateFile(state, Files().Of(kTodaySize, true).path, "csv");
}

void RegisterPlanBenchmarks() {
    for (const int size : kSizes) {
        const int repetitions = size >= 100000 ? 3 : 5;
        for (const auto& [name, function] :
             std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
                 {"BM_SaxFloor", BM_SaxFloor},
                 {"BM_EstimateText", BM_EstimateText},
                 {"BM_EstimateCsv", BM_EstimateCsv},
                 {"BM_EstimateJson", BM_EstimateJson}}) {
            benchmark::RegisterBenchmark(name, function)
                ->Arg(size)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(repetitions)
                ->ReportAggregatesOnly(true);
        }
    }
    // At the smallest size only: the document read back takes some 100 bytes of memory a byte.
    benchmark::RegisterBenchmark("BM_JsonDumpFloor", BM_JsonDumpFloor)
        ->Arg(kSizes[0])
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_TodayDomFloor", BM_TodayDomFloor)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_TodayEstimateCsv", BM_TodayEstimateCsv)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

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

// The memory of a whole nvr-estimate process on a plan file: its peak resident set, as the
// kernel counts it when the process ends, taken by nvr-bench-peak. The floor is the same program
// on a plan of one recorder.
void MeasurePeak(benchmark::State& state, const char* format, int recorders) {
    const std::string result =
        (std::filesystem::temp_directory_path() / "nvr-plan-bench-peak").string();
    const std::string path = Files().Of(recorders, false).path;
    RunProcess(state, {NVR_BENCH_PEAK, result, NVR_ESTIMATE, "--format", format, path});
    std::FILE* file = std::fopen(result.c_str(), "r");
    long kb = 0;
    if (file == nullptr || std::fscanf(file, "%ld", &kb) != 1) {
        state.SkipWithError("no peak measured");
    }
    if (file != nullptr) {
        std::fclose(file);
    }
    std::remove(result.c_str());
    state.counters["peak_rss_MB"] = static_cast<double>(kb) / 1024.0;
}

void BM_MemoryFloor(benchmark::State& state) {
    MeasurePeak(state, "json", 1);
}
void BM_MemoryText(benchmark::State& state) {
    MeasurePeak(state, "text", static_cast<int>(state.range(0)));
}
void BM_MemoryCsv(benchmark::State& state) {
    MeasurePeak(state, "csv", static_cast<int>(state.range(0)));
}
void BM_MemoryJson(benchmark::State& state) {
    MeasurePeak(state, "json", static_cast<int>(state.range(0)));
}

void RegisterMemoryBenchmarks() {
    benchmark::RegisterBenchmark("BM_MemoryFloor", BM_MemoryFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    for (const int size : kSizes) {
        for (const auto& [name, function] :
             std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
                 {"BM_MemoryText", BM_MemoryText},
                 {"BM_MemoryCsv", BM_MemoryCsv},
                 {"BM_MemoryJson", BM_MemoryJson}}) {
            benchmark::RegisterBenchmark(name, function)
                ->Arg(size)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        }
    }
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
            const std::string name = run.run_name.function_name +
                                     (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            const auto rss = run.counters.find("peak_rss_MB");
            if (!run.error_occurred && rss != run.counters.end()) {
                m_medians[name + "/rss"] = std::max(Of(name + "/rss"), rss->second.value);
            }
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
                run.aggregate_name == "median") {
                m_medians[name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                m_medians[name + "/cpu"] =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                const auto child = run.counters.find("child_cpu_us");
                if (child != run.counters.end()) {
                    m_medians[name + "/child_cpu"] = child->second.value / 1e6;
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
    RegisterPlanBenchmarks();
    RegisterMemoryBenchmarks();
    for (const int size : kSizes) {
        std::printf("Generated plan: %d recorders of %d cameras, %.1f MB of JSON\n", size, kCameras,
                    static_cast<double>(Files().Of(size, false).text.size()) / 1e6);
    }
    std::printf("Generated plan of today's cameras: %d recorders, %.1f MB of JSON\n", kTodaySize,
                static_cast<double>(Files().Of(kTodaySize, true).text.size()) / 1e6);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const int size : kSizes) {
        // In CPU time: the work is one thread's, and on a shared machine the wall clock counts
        // the other programs' turns too.
        const std::string floor = "BM_SaxFloor/" + std::to_string(size) + "/cpu";
        for (const char* format : {"Text", "Csv", "Json"}) {
            const std::string what = "nvr-estimate --format " + std::string(format) + ", " +
                                     std::to_string(size) +
                                     " recorders, against the bare SAX parse";
            PrintRatio(what.c_str(),
                       reporter.Of("BM_Estimate" + std::string(format) + "/" +
                                   std::to_string(size) + "/cpu"),
                       reporter.Of(floor), 2.0);
        }
    }
    {
        const std::string size = std::to_string(kSizes[0]);
        const double parse = reporter.Of("BM_SaxFloor/" + size + "/cpu");
        const double dump = reporter.Of("BM_JsonDumpFloor/" + size + "/cpu");
        const std::string what = "nvr-estimate --format Json, " + size +
                                 " recorders, against the bare SAX parse and the library writing "
                                 "the same report";
        PrintRatio(what.c_str(), reporter.Of("BM_EstimateJson/" + size + "/cpu"),
                   parse > 0 && dump > 0 ? parse + dump : -1.0, 0);
    }
    PrintRatio("Today's cameras, 10000 recorders, read, computed and written as CSV, against the "
               "whole document parsed",
               reporter.Of("BM_TodayEstimateCsv/cpu"), reporter.Of("BM_TodayDomFloor/cpu"), 1.5);
    const double floorMB = reporter.Of("BM_MemoryFloor/rss");
    for (const int size : kSizes) {
        for (const char* format : {"Text", "Csv", "Json"}) {
            const double mb = reporter.Of("BM_Memory" + std::string(format) + "/" +
                                          std::to_string(size) + "/rss");
            if (mb < 0 || floorMB <= 0) {
                std::printf("Peak memory, %s, %d recorders: not measured\n", format, size);
                continue;
            }
            std::printf("Peak memory of the process, %s, %d recorders: %.1f MB, %.2fx the %.1f MB "
                        "of a one-recorder plan (target at most 64 MB: %s)\n",
                        format, size, mb, mb / floorMB, floorMB, mb <= 64.0 ? "met" : "MISSED");
        }
    }
    PrintRatio("One recorder from options, whole process, median",
               reporter.Of("BM_ProcessEstimateOneRecorder"), reporter.Of("BM_ProcessFloor"), 0);
    PrintRatio("The same in the child's own CPU time, median",
               reporter.Of("BM_ProcessEstimateOneRecorder/child_cpu"),
               reporter.Of("BM_ProcessFloor/child_cpu"), 0);
    benchmark::Shutdown();
    return 0;
}
