// SPDX-License-Identifier: MIT
#include "window/Icon.h"

#include <QDir>
#include <QIcon>
#include <QImageReader>

namespace nvr::window {

IconHandle LoadIconGroup(int id) {
    const QDir group(QStringLiteral(":/icons/%1").arg(id));
    QIcon icon;
    for (const QString& name : group.entryList(QDir::Files, QDir::Name)) {
        // Only the header is read here; the window system decodes the sizes it uses.
        QImageReader reader(group.filePath(name));
        if (reader.canRead()) {
            icon.addFile(reader.fileName(), reader.size());
        }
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
