// SPDX-License-Identifier: MIT
// The heap in use by the program's first thread: read from the C library's own report, whole and
// with parts missing, and watched while the first thread and another one allocate.

#include "tests/ui/MainArena.h"

#include <malloc.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A heap of the report as malloc_info() writes it, with a few of the size lines it lists first.
std::string Heap(int number, long long fastFree, long long restFree, long long taken) {
    // The aspace line repeats the taken size and the max line holds a larger one, so reading
    // either in place of system current would change the expected figure.
    const std::string n = std::to_string(number);
    return "<heap nr=\"" + n +
           "\">\n<sizes>\n"
           "  <size from=\"97\" to=\"112\" total=\"5600\" count=\"50\"/>\n"
           "  <unsorted from=\"657\" to=\"657\" total=\"657\" count=\"1\"/>\n"
           "</sizes>\n"
           "<total type=\"fast\" count=\"3\" size=\"" +
           std::to_string(fastFree) +
           "\"/>\n"
           "<total type=\"rest\" count=\"219\" size=\"" +
           std::to_string(restFree) +
           "\"/>\n"
           "<system type=\"current\" size=\"" +
           std::to_string(taken) +
           "\"/>\n"
           "<system type=\"max\" size=\"9999999\"/>\n"
           "<aspace type=\"total\" size=\"" +
           std::to_string(taken) + "\"/>\n</heap>\n";
}

// What follows the heaps: the totals over all arenas, under the same element names.
std::string Totals(long long fastFree, long long restFree, long long taken) {
    // These lines reuse heap 0's element names and types, so reading past heap 0's end would
    // overwrite its figures with the sums over all arenas; the mmap total is neither fast nor rest
    // and must be ignored.
    return "<total type=\"fast\" count=\"53\" size=\"" + std::to_string(fastFree) +
           "\"/>\n<total type=\"rest\" count=\"221\" size=\"" + std::to_string(restFree) +
           "\"/>\n<total type=\"mmap\" count=\"0\" size=\"0\"/>\n<system type=\"current\" size=\"" +
           std::to_string(taken) + "\"/>\n";
}

// Wraps the body in the root element; FirstHeapCutOff leaves this out and also cuts the heap, so
// neither the heap nor the report ever ends.
std::string Report(const std::string& body) {
    return "<malloc version=\"1\">\n" + body + "</malloc>\n";
}

// The name doubles as the test's name through the instantiation's lambda, so it must be unique and
// made only of letters and digits; inUse is empty where the report must be rejected.
struct ReportCase {
    const char* name;
    std::string report;
    std::optional<long long> inUse;
};

// Shows a failing row by its name rather than as its whole report.
void PrintTo(const ReportCase& row, std::ostream* out) {
    *out << row.name;
}

class MainArenaReport : public testing::TestWithParam<ReportCase> {};

TEST_P(MainArenaReport, InUseIsTheFirstHeapsTakenLessItsFreeBlocks) {
    // OneArena gives 1622016 - 0 - 548026 = 1073990, and FastBinsFreeToo gives 135168 - 5600 -
    // 121713 = 7855.
    EXPECT_EQ(MainArenaBytesInUse(GetParam().report), GetParam().inUse);
}

// In use = taken from the system - free in the fast bins - free elsewhere, all of heap 0.
INSTANTIATE_TEST_SUITE_P(
    Reports, MainArenaReport,
    testing::Values(
        ReportCase{"OneArena", Report(Heap(0, 0, 548026, 1622016) + Totals(0, 548026, 1622016)),
                   1073990},
        ReportCase{"FastBinsFreeToo",
                   Report(Heap(0, 5600, 121713, 135168) + Totals(5600, 121713, 135168)), 7855},
        ReportCase{"OtherArenasAndTotalsLeftOut",
                   Report(Heap(0, 0, 548026, 1622016) + Heap(1, 5600, 121713, 135168) +
                          Totals(5600, 669739, 1757184)),
                   1073990},
        ReportCase{"NothingFree", Report(Heap(0, 0, 0, 135168) + Totals(0, 0, 135168)), 135168},
        ReportCase{"NoFirstHeap", Report(Heap(1, 0, 100, 135168) + Totals(0, 100, 135168)),
                   std::nullopt},
        ReportCase{"FirstHeapCutOff", Heap(0, 0, 548026, 1622016).substr(0, 300), std::nullopt},
        ReportCase{"SizeNoNumber",
                   Report("<heap nr=\"0\">\n<total type=\"fast\" count=\"0\" size=\"0\"/>\n"
                          "<total type=\"rest\" count=\"1\" size=\"x1\"/>\n"
                          "<system type=\"current\" size=\"135168\"/>\n</heap>\n"),
                   std::nullopt},
        ReportCase{"NoSystemLineInTheFirstHeap",
                   Report("<heap nr=\"0\">\n<total type=\"fast\" count=\"0\" size=\"0\"/>\n"
                          "<total type=\"rest\" count=\"1\" size=\"100\"/>\n</heap>\n" +
                          Totals(0, 100, 135168)),
                   std::nullopt},
        ReportCase{"MoreFreeThanTaken", Report(Heap(0, 10, 135168, 135168)), std::nullopt}),
    [](const testing::TestParamInfo<ReportCase>& row) { return std::string(row.param.name); });

constexpr int kBlocks = 20000;
constexpr std::size_t kBlockBytes = 100;
// 20000 blocks of 100 bytes make 2,000,000 bytes; the cast comes before the multiplication so it
// is done in long long.
constexpr long long kAllocated = kBlocks * static_cast<long long>(kBlockBytes);

// Each block is allocated on its own, and the vector keeps all of them alive until it is
// destroyed.
std::vector<std::unique_ptr<char[]>> Allocate() {
    std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
    for (auto& block : blocks) {
        block = std::make_unique<char[]>(kBlockBytes);
    }
    return blocks;
}

// A report that cannot be read fails the test but still returns 0, so the caller's arithmetic goes
// on.
long long InUse() {
    const std::optional<long long> bytes = MainArenaBytesInUse();
    EXPECT_TRUE(bytes.has_value()) << "the C library's report could not be read";
    return bytes.value_or(0);
}

TEST(MainArena, CountsWhatTheFirstThreadAllocates) {
    if (!kCLibraryAllocates) {
        GTEST_SKIP() << "malloc() is AddressSanitizer's";
    }
    const long long before = InUse();
    const auto blocks = Allocate();
    // Greater or equal, because each block carries the allocator's own overhead and the vector's
    // buffer is counted too.
    EXPECT_GE(InUse() - before, kAllocated);
}

TEST(MainArena, LeavesOutWhatAnotherThreadAllocates) {
    if (!kCLibraryAllocates) {
        GTEST_SKIP() << "malloc() is AddressSanitizer's";
    }
    std::vector<std::unique_ptr<char[]>> blocks;
    const long long before = InUse();
    // Unlike the main-arena figure, this counts the blocks in use across every arena.
    const auto allThreadsBefore = static_cast<long long>(mallinfo2().uordblks);
    // Joining first means all of the thread's allocations are finished before the second reading;
    // the vector it fills lives outside the thread, so its blocks are not freed when the thread
    // ends.
    std::thread([&blocks] { blocks = Allocate(); }).join();
    const long long after = InUse();
    const auto allThreadsAfter = static_cast<long long>(mallinfo2().uordblks);
    // The other thread's blocks are in the process's heap, but not in the first thread's.
    EXPECT_GE(allThreadsAfter - allThreadsBefore, kAllocated);
    // Allows the first thread up to 200,000 bytes, a tenth of what the other thread took, for its
    // own small allocations in the meantime.
    EXPECT_LT(after - before, kAllocated / 10);
}

} // namespace
