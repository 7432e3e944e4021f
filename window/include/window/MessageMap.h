// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <type_traits>

namespace nvr::window {

class CommandTarget;

// Which events a message map routes. Commands carry a notification code and a control id.
enum class MessageKind { Paint, Destroy, Command };

// Notification codes of commands sent by controls.
namespace Notification {
inline constexpr int Clicked = 0;   // a button, check box or radio button was clicked
inline constexpr int SelChange = 1; // the user picked an entry of a drop-down list
} // namespace Notification

// Ids of the commands a dialog understands without an entry of its own.
namespace CommandId {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Help = 57670;
} // namespace CommandId

using MessageHandler = void (*)(CommandTarget& target, int id);

struct MessageMapEntry {
    MessageKind message = MessageKind::Command;
    int notification = 0; // commands only
    int firstId = 0;      // commands only: the range of control ids, both ends included
    int lastId = 0;
    MessageHandler handler = nullptr;
};

// A table of entries searched from the top; the first entry that matches handles the message and
// the search stops. A map that finds nothing hands the search to its base map.
struct MessageMap {
    const MessageMap* base = nullptr;
    std::span<const MessageMapEntry> entries;

    const MessageMapEntry* Find(MessageKind message, int notification, int id) const;
};

namespace message_map_detail {

template <class Member> struct MemberOf;
template <class Class, class Result, class... Args> struct MemberOf<Result (Class::*)(Args...)> {
    using Type = Class;
};

// Calls a member handler; handlers that take an argument receive the control id and any result
// they return (a handled flag) is dropped, since the first match ends the search anyway.
template <auto Handler> void Invoke(CommandTarget& target, int id) {
    using Owner = typename MemberOf<decltype(Handler)>::Type;
    auto& owner = static_cast<Owner&>(target);
    if constexpr (std::is_invocable_v<decltype(Handler), Owner&, int>) {
        (owner.*Handler)(id);
    } else {
        (void)id;
        (owner.*Handler)();
    }
}

} // namespace message_map_detail

// Entry makers for message-map tables, e.g. MapCommand<&MyDialog::OnOk>(Notification::Clicked, 1).
template <auto Handler> constexpr MessageMapEntry MapMessage(MessageKind message) {
    return {message, 0, 0, 0, &message_map_detail::Invoke<Handler>};
}

template <auto Handler> constexpr MessageMapEntry MapCommand(int notification, int id) {
    return {MessageKind::Command, notification, id, id, &message_map_detail::Invoke<Handler>};
}

// A range entry: the handler takes the id of the control that sent the notification.
template <auto Handler>
constexpr MessageMapEntry MapCommandRange(int notification, int firstId, int lastId) {
    return {MessageKind::Command, notification, firstId, lastId,
            &message_map_detail::Invoke<Handler>};
}

} // namespace nvr::window
