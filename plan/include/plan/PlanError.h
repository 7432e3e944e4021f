// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One fault of a plan, placed by recorder, camera and field, so that a file's author or a planner
// window can point at it.
namespace nvr::plan {

struct PlanError {
    std::optional<std::size_t> recorder; // 0-based position in the plan; none: the plan itself
    std::string recorderName;            // as the plan names it, may be empty
    std::optional<std::size_t> camera;   // 0-based position in the recorder
    std::string cameraName;
    std::string field;   // the plan-file key, such as "frame-rate"; empty for the whole file
    std::string message; // what is wrong, such as "15 is not offered at 1280x720 (...)"

    // One line: `recorder 2 "Shop", camera 3 "Door": frame-rate: <message>`; positions 1-based.
    std::string Text() const;

    bool operator==(const PlanError&) const = default;
};

using PlanErrors = std::vector<PlanError>;

// "a, b or c": the names a value may take, as faults and help list them.
std::string OneOfText(const std::vector<std::string>& names);

// A text of the plan as an error message quotes it: in double quotes and escaped as in JSON, so
// that no text can break the message's line.
std::string Quoted(std::string_view text);

// A text of the plan as a terminal may show it: each byte of a control character (U+0000 to
// U+001F, U+007F, U+0080 to U+009F) and each byte that is not UTF-8 becomes \xNN, in lower-case
// hex; every other character stays as it is. A terminal obeys control characters instead of
// showing them: a carriage return forges a line, an escape sequence sets the window's title.
std::string Visible(std::string_view text);

} // namespace nvr::plan
