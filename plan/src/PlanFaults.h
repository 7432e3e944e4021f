// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "plan/FileShape.h"
#include "plan/NetworkReport.h"
#include "plan/Plan.h"
#include "plan/PlanError.h"
#include "plan/Validate.h"

// How the faults of a plan file are judged and put in order: one set of rules for the reader of a
// whole file and for the reader of one recorder at a time, so that both say the same lines.
namespace nvr::plan {

// Recorder and camera counted from 1, 0 for none, so that the plan's own faults sort first.
using FaultPlace = std::tuple<std::size_t, std::size_t, std::string>;
FaultPlace PlaceOf(const PlanError& error);

// The places the reader's own faults name. A value of the wrong type was left at its default,
// which may break a rule on its own: the type error names that field already.
std::set<FaultPlace> PlacesOf(std::span<const PlanError> faults);

// Appends those of `faults` at a place none of `named` is at.
void AddUnnamed(PlanErrors& to, PlanErrors faults, const std::set<FaultPlace>& named);

// The faults of the plan as a whole, by its head (version, model, network, prices), the number of
// its recorders and their entries (needed only when it has a network).
PlanErrors PlanWideFaults(const Plan& head, std::size_t recorders,
                          const std::vector<RecorderEntry>& entries);

// A report names each fault once, where the file gives the setting: a camera fault of a setting
// its camera takes from the recorder is the recorder's. `shapeOf` gives the keys of recorder r's
// object in the file (none: unknown, no camera gives its own).
template <typename ShapeOf> void SayFaultsWhereGiven(PlanErrors& faults, const ShapeOf& shapeOf);
bool GivenByCamera(const RecorderShape* shape, std::size_t camera, std::string_view key);

// The plan's own faults first, then recorder by recorder and camera by camera; each place's in
// the order they were found.
void SortByPlace(PlanErrors& faults);

template <typename ShapeOf> void SayFaultsWhereGiven(PlanErrors& faults, const ShapeOf& shapeOf) {
    SayRecorderFaultsOnce(
        faults, [&shapeOf](std::size_t recorder, std::size_t camera, std::string_view key) {
            return GivenByCamera(shapeOf(recorder), camera, key);
        });
}

} // namespace nvr::plan
