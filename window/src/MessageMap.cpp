// SPDX-License-Identifier: MIT
#include "window/MessageMap.h"

namespace nvr::window {

// Searches this map's entries in order, then its base map's, and so on up the chain, so a derived
// map's entry wins over its base's; the result is the first match, or null when no map in the
// chain has one.
const MessageMapEntry* MessageMap::Find(MessageKind message, int notification, int id) const {
    for (const MessageMap* map = this; map != nullptr; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.message != message) {
                continue;
            }
            if (message != MessageKind::Command) {
                return &entry;
            }
            // A command entry covers an inclusive id range: firstId 100 and lastId 102 match id
            // 101 with the same notification.
            if (entry.notification == notification && id >= entry.firstId && id <= entry.lastId) {
                return &entry;
            }
        }
    }
    return nullptr;
}

} // namespace nvr::window
