#pragma once

class QIcon;

namespace nvr::window {

// An icon loaded from the program's resources, owned by whoever loaded it until DestroyIcon.
using IconHandle = QIcon*;

// Icon group `id`: every image under ":/icons/<id>/" in Qt's resource system. Null when the group
// has no image that can be read.
IconHandle LoadIconGroup(int id);
void DestroyIcon(IconHandle icon);

} // namespace nvr::window
