// SPDX-License-Identifier: MIT
#include "planner/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace nvr::planner {

namespace {

// Settings key holding the list, with the most recently added path first.
const QString kKey = QStringLiteral("recentFiles");

void Store(const QStringList& files) {
    QSettings().setValue(kKey, files);
}

} // namespace

QStringList RecentFiles::Files() const {
    return QSettings().value(kKey).toStringList();
}

void RecentFiles::Add(const QString& path) {
    // Stored absolute, so one file reached by two relative paths is one entry; removeAll then
    // prepend moves an entry that is already listed to the front instead of listing it twice.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = Files();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kMax) {
        files.removeLast();
    }
    Store(files);
}

void RecentFiles::Remove(const QString& path) {
    QStringList files = Files();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    Store(files);
}

} // namespace nvr::planner
