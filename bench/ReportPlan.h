// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "plan/Plan.h"
#include "planner/PlanDocument.h"

namespace nvr::bench {

// A plan of `recorders` recorders of 8 cameras; every fifth keeps a week of recordings, so that the
// days chart has targets beside the days held.
inline plan::Plan RecordersOfEightCameras(std::int64_t recorders) {
    plan::Plan plan;
    for (std::int64_t i = 0; i < recorders; ++i) {
        plan.recorders.push_back(planner::PlanDocument::NewRecorder(8));
        if (i % 5 == 0) {
            plan.recorders.back().retentionDays = 7;
        }
    }
    return plan;
}

} // namespace nvr::bench
