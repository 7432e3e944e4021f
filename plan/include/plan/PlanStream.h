// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

#include "plan/Plan.h"
#include "plan/PlanError.h"
#include "plan/RegularFile.h"

// A plan file read one recorder at a time, so that a plan of any size takes the memory of one
// recorder: what nvr-estimate reads its plans with.
namespace nvr::plan {

// The settings of a plan file that every recorder's figures, or its report, rest on.
struct PlanHead {
    int version = kPlanVersion;
    CapacityRule capacityRule = CapacityRule::DiskMakers;
    std::optional<BitRateModel> model;
    std::optional<Network> network;
    std::optional<Prices> prices;
    std::optional<Project> project;
};
PlanHead HeadOf(const Plan& plan);

// Takes the recorders of a plan that has no fault, in plan order, each once.
class PlanConsumer {
public:
    virtual ~PlanConsumer() = default;
    // Before the first recorder.
    virtual void Begin(const PlanHead& head) = 0;
    virtual void Take(const Recorder& recorder, std::size_t position) = 0;
};

// A plan file open for reading from its start as many times as needed: a regular file, or a copy
// of a stream kept in a temporary file.
class PlanSource {
public:
    // The regular file at `path`; IsOpen() false with notRegular or error set as ReadRegularFile
    // says them.
    static PlanSource Open(const std::string& path);
    // The whole of `in` (standard input, a pipe), copied to an unnamed temporary file.
    static PlanSource Copy(std::istream& in);

    bool IsOpen() const { return m_file.Get() >= 0; }
    const std::string& NotRegular() const { return m_notRegular; }
    int Error() const { return m_error; }
    int Descriptor() const { return m_file.Get(); }

private:
    FileDescriptor m_file;
    std::string m_notRegular;
    int m_error = 0;
};

// Reads the plan in `source` and hands its recorders to `consumer` as they are read, as long as
// no fault has been found; returns every fault, the same ones in the same order as ReadPlanJson.
// With no fault, every recorder has been handed over once, in order. `ruleGiven`: the capacity
// rule is set from outside, so the file's does not matter.
//
// The keys a recorder's figures or its report rest on (version, capacity-rule, model, network,
// prices, project) may come after the recorders in the file. When one of them is not read before
// the recorders and may still come (its name, or an escaped character that could spell it, is in
// the file), the recorders are checked on a first reading and handed over on a second one.
//
// A fault found after some recorders were handed over (in a later recorder, or a syntax error at
// the end) is returned all the same; what the consumer did with them is its own to undo.
PlanErrors StreamPlan(const PlanSource& source, bool ruleGiven, PlanConsumer& consumer);

} // namespace nvr::plan
