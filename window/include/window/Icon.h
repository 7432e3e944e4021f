// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QIcon>

namespace nvr::window {

// An icon loaded from the program's resources. The handle owns it: DestroyIcon releases it at
// once, and a handle that goes without DestroyIcon releases it all the same.
using IconHandle = std::unique_ptr<QIcon>;

// Icon group `id`: every PNG picture under ":/icons/<id>/" in Qt's resource system. Empty when
// the group has no picture that can be read.
IconHandle LoadIconGroup(int id);
// Releases the icon; the handle is empty afterwards.
void DestroyIcon(IconHandle& icon);

} // namespace nvr::window
