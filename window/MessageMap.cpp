#include "window/MessageMap.h"

namespace nvr::window {

const MessageMapEntry* MessageMap::Find(MessageKind message, int notification, int id) const {
    for (const MessageMap* map = this; map != nullptr; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.message != message) {
                continue;
            }
            if (message != MessageKind::Command) {
                return &entry;
            }
            if (entry.notification == notification && id >= entry.firstId && id <= entry.lastId) {
                return &entry;
            }
        }
    }
    return nullptr;
}

bool CommandTarget::Dispatch(MessageKind message, int notification, int id) {
    const MessageMap* map = GetMessageMap();
    const MessageMapEntry* entry = map ? map->Find(message, notification, id) : nullptr;
    if (entry == nullptr || entry->handler == nullptr) {
        return false;
    }
    entry->handler(*this, id);
    return true;
}

const MessageMap* CommandTarget::GetMessageMap() const {
    return nullptr;
}

} // namespace nvr::window
