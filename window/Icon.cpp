// SPDX-License-Identifier: MIT
#include "window/Icon.h"

#include <QDir>
#include <QIcon>

namespace nvr::window {

IconHandle LoadIconGroup(int id) {
    const QDir group(QStringLiteral(":/icons/%1").arg(id));
    QIcon icon;
    for (const QString& name : group.entryList(QDir::Files, QDir::Name)) {
        // QIcon decodes each picture as it is added and adds nothing for a file it cannot read,
        // so a reading of the headers first would only open every file twice.
        icon.addFile(group.filePath(name));
    }
    if (icon.isNull()) {
        return nullptr;
    }
    return std::make_unique<QIcon>(icon);
}

void DestroyIcon(IconHandle& icon) {
    icon.reset();
}

} // namespace nvr::window
