// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "plan/FileShape.h"
#include "plan/Plan.h"
#include "plan/PlanError.h"

// Plan files: JSON whose keys are the long names of nvr-estimate's options (docs/plan.schema.json
// writes the format down).
namespace nvr::plan {

// A plan read from a file, or every fault found in it. Syntax errors, unknown keys and values of
// the wrong type are reported; a plan returned has also passed Validate, so it can be computed.
using PlanOrErrors = std::variant<Plan, PlanErrors>;

PlanOrErrors ReadPlanJson(std::string_view json);

// A plan file read as far as it goes, its faults in two kinds:
//  - `unreadable`: what no plan written by WritePlanJson has: a syntax error, a document that is
//    no object, an unknown key, a value of the wrong type, a version this program does not read,
//    no recorder at all. Such a file holds no plan to edit.
//  - `faults`: values of the right type that break a rule of the plan (5 cameras on 4 channels,
//    a disk size "3 TBB"), as a plan being edited can have them; each at its recorder.
// `plan` is the plan as read, present whenever the file is a JSON object.
struct PlanFile {
    std::optional<Plan> plan;
    PlanErrors unreadable;
    PlanErrors faults;
    FileShape shape;

    bool CanBeEdited() const { return plan.has_value() && unreadable.empty(); }
    // Every fault of both kinds, in plan order: what ReadPlanJson reports.
    PlanErrors AllFaults() const;
};

PlanFile ReadPlanFile(std::string_view json);

// The plan as a file ReadPlanJson reads back to an equal plan; keys at their defaults are written
// too, so that a saved file shows every setting.
std::string WritePlanJson(const Plan& plan);

// The plan as a file ReadPlanJson reads back to an equal plan, kept in the shape of the file it
// was read from wherever that still holds: the same "$schema", a key left out where the author
// left it out and the plan still has what leaving it out means, a camera setting given once for a
// recorder while its cameras still share it, no list of cameras where there was none and the
// recorder still has one camera of those settings per channel. A recorder beyond those the file
// had is written in full.
std::string WritePlanJson(const Plan& plan, const FileShape& shape);

} // namespace nvr::plan
