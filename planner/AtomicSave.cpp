// SPDX-License-Identifier: MIT
#include "planner/AtomicSave.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace nvr::planner {

SaveOutcome SaveAtomically(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes beside the target, fsyncs on commit() and renames; on any failure it removes
    // its temporary file and leaves the target untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {QCoreApplication::translate("SaveAtomically", "Cannot write %1: %2")
                    .arg(path, file.errorString())};
    }
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {
            QCoreApplication::translate("SaveAtomically", "Cannot write %1: %2").arg(path, reason)};
    }
    if (!file.commit()) {
        return {QCoreApplication::translate("SaveAtomically", "Cannot write %1: %2")
                    .arg(path, file.errorString())};
    }
    return {};
}

} // namespace nvr::planner
