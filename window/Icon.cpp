#include "window/Icon.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>

IconHandle LoadIconGroup(int id) {
    const QDir group(QStringLiteral(":/icons/%1").arg(id));
    QIcon icon;
    for (const QString& name : group.entryList(QDir::Files, QDir::Name)) {
        const QImage image(group.filePath(name));
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    if (icon.isNull()) {
        return nullptr;
    }
    return new QIcon(icon);
}

void DestroyIcon(IconHandle icon) {
    delete icon;
}
