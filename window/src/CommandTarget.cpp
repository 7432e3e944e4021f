// SPDX-License-Identifier: MIT
#include "window/CommandTarget.h"

namespace nvr::window {

// Looks up the entry for message, notification and id in this object's map; with no map, no entry
// or no handler it returns false and the message stays unhandled, otherwise the handler runs with
// this object and the id.
bool CommandTarget::Dispatch(MessageKind message, int notification, int id) {
    const MessageMap* map = GetMessageMap();
    const MessageMapEntry* entry = map ? map->Find(message, notification, id) : nullptr;
    if (entry == nullptr || entry->handler == nullptr) {
        return false;
    }
    entry->handler(*this, id);
    return true;
}

// No map at this level, so Dispatch returns false unless a derived class supplies one.
const MessageMap* CommandTarget::GetMessageMap() const {
    return nullptr;
}

} // namespace nvr::window
