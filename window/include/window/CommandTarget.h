// SPDX-License-Identifier: MIT
#pragma once

#include "window/MessageMap.h"

namespace nvr::window {

// Something that owns a message map: dialogs and the application.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;

    // Runs the handler of the first matching entry; false when no entry matches.
    bool Dispatch(MessageKind message, int notification = 0, int id = 0);

protected:
    virtual const MessageMap* GetMessageMap() const;
};

} // namespace nvr::window
