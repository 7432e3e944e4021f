// SPDX-License-Identifier: MIT
#include "plan/GivenKeys.h"

#include <algorithm>

#include "KnownKeys.h"

namespace nvr::plan {

// Sets the key's bit in m_known and returns true only if it was not set before, so a caller can
// tell a repeated key. `known` must be below 64, because shifting by 64 or more is undefined.
bool GivenKeys::AddKnown(std::size_t known) {
    const std::uint64_t bit = std::uint64_t{1} << known;
    const bool first = (m_known & bit) == 0;
    m_known |= bit;
    return first;
}

// Any other key is kept by name in a list searched from the start, so a name given twice is stored
// once and the second call returns false.
bool GivenKeys::AddOther(std::string_view name) {
    if (std::find(m_others.begin(), m_others.end(), name) != m_others.end()) {
        return false;
    }
    m_others.emplace_back(name);
    return true;
}

// A name KnownKeyNumber recognises is answered from its bit alone; any other name is found by a
// linear search of m_others.
bool GivenKeys::Has(std::string_view name) const {
    if (const std::optional<std::size_t> known = KnownKeyNumber(name)) {
        return (m_known >> *known & 1U) != 0;
    }
    return std::find(m_others.begin(), m_others.end(), name) != m_others.end();
}

} // namespace nvr::plan
