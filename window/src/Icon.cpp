// SPDX-License-Identifier: MIT
#include "window/Icon.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace nvr::window {

IconHandle LoadIconGroup(int id) {
    const QDir group(QStringLiteral(":/icons/%1").arg(id));
    QIcon icon;
    for (const QString& name : group.entryList(QDir::Files, QDir::Name)) {
        // An icon group holds PNG pictures. Told so, and told not to guess, the reader goes
        // straight to Qt's own PNG decoder; left to guess (as QIcon::addFile leaves it), it first
        // loads every image-format plugin installed to ask each whether it reads PNG, which costs
        // more at start-up than decoding the pictures. A file that is no PNG decodes to nothing
        // and adds nothing.
        QImageReader reader(group.filePath(name), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull()) {
            icon.addPixmap(QPixmap::fromImage(picture));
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
