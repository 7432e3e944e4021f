// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan/GivenKeys.h"

// How a plan file was written, beyond the plan it holds: which keys its author gave where, so
// that saving the plan again keeps the file as its author wrote it wherever the plan is unchanged.
namespace nvr::plan {

struct RecorderShape {
    GivenKeys keys;                 // given in the recorder's object
    std::vector<GivenKeys> cameras; // given in each camera's object, in order
};

struct FileShape {
    std::optional<std::string> schema; // the "$schema" the file names
    std::vector<RecorderShape> recorders;
};

} // namespace nvr::plan
