// SPDX-License-Identifier: MIT
#include "PlanFaults.h"

#include <algorithm>
#include <iterator>

#include "plan/CommonSettings.h"
#include "plan/Validate.h"

namespace nvr::plan {

// Adds 1 to each position so that 0 can mean none. A plan fault gives (0, 0, field), and camera 2
// of recorder 0 gives (1, 3, field).
FaultPlace PlaceOf(const PlanError& error) {
    return {error.recorder ? *error.recorder + 1 : 0, error.camera ? *error.camera + 1 : 0,
            error.field};
}

std::set<FaultPlace> PlacesOf(std::span<const PlanError> faults) {
    std::set<FaultPlace> places;
    for (const PlanError& fault : faults) {
        places.insert(PlaceOf(fault));
    }
    return places;
}

// Takes the faults by value and moves each one it keeps into `to`. A fault is dropped only when
// its recorder, camera and field together match a place in `named`.
void AddUnnamed(PlanErrors& to, PlanErrors faults, const std::set<FaultPlace>& named) {
    for (PlanError& fault : faults) {
        if (named.count(PlaceOf(fault)) == 0) {
            to.push_back(std::move(fault));
        }
    }
}

PlanErrors PlanWideFaults(const Plan& head, std::size_t recorders,
                          const std::vector<RecorderEntry>& entries) {
    PlanErrors faults = ValidatePlanWide(head, recorders);
    // Appends the network's faults after those of the plan-wide rules, so they come in that order.
    CheckNetwork(head.network, head.prices, entries, faults);
    return faults;
}

bool GivenByCamera(const RecorderShape* shape, std::size_t camera, std::string_view key) {
    // A key for which CameraSettingOf gives 0 counts as given by the camera. Any other key counts
    // only when the shape is known, holds that camera, and that camera's object has the key.
    return CameraSettingOf(key) == 0U ||
           (shape != nullptr && camera < shape->cameras.size() && shape->cameras[camera].Has(key));
}

void SortByPlace(PlanErrors& faults) {
    // Compares only recorder and camera and leaves the field out. Because the sort is stable,
    // faults at one place keep the order in which they were found.
    std::stable_sort(faults.begin(), faults.end(), [](const PlanError& a, const PlanError& b) {
        const FaultPlace placeA = PlaceOf(a);
        const FaultPlace placeB = PlaceOf(b);
        return std::tie(std::get<0>(placeA), std::get<1>(placeA)) <
               std::tie(std::get<0>(placeB), std::get<1>(placeB));
    });
}

} // namespace nvr::plan
