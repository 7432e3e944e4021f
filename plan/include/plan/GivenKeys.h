// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nvr::plan {

// The keys given in one object of a plan file, as its reader noted them: those it knows as bits of
// their number in its table, the others (unknown keys, and a limit's or motion's keys named with
// their object) as written. A set of names for every object of a large file costs more than
// reading it, so a key is named only when someone asks whether it was given.
class GivenKeys {
public:
    // Notes the key numbered `known` in the reader's table; false when it was noted before.
    bool AddKnown(std::size_t known);
    // Notes a key the reader has no number for, by its name; false when it was noted before.
    bool AddOther(std::string_view name);
    // Whether the key named `name` was given.
    bool Has(std::string_view name) const;

private:
    std::uint64_t m_known = 0;
    std::vector<std::string> m_others;
};

} // namespace nvr::plan
