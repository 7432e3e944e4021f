// SPDX-License-Identifier: MIT
#include "KnownKeys.h"

#include <unordered_map>

namespace nvr::plan {

// On the first call, builds a hash table from each name in kKnownKeys to its index, once, as a
// function-local static. Each lookup is then one find, and a name not in the table gives nullopt.
std::optional<std::size_t> KnownKeyNumber(std::string_view name) {
    static const std::unordered_map<std::string_view, std::size_t> numbers = [] {
        std::unordered_map<std::string_view, std::size_t> table;
        for (std::size_t key = 0; key < kKnownKeys.size(); ++key) {
            table.emplace(kKnownKeys[key].name, key);
        }
        return table;
    }();
    const auto found = numbers.find(name);
    if (found == numbers.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace nvr::plan
