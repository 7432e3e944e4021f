// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace nvr::planner {

// What became of a save: an empty error means the bytes are in the file.
struct SaveOutcome {
    QString error;
    bool Saved() const { return error.isEmpty(); }
};

// Writes the bytes to a temporary file beside `path`, flushes it to the disk and only then renames
// it over `path`, so a crash, a full disk or a refused write leaves the file that was there whole.
SaveOutcome SaveAtomically(const QString& path, const QByteArray& bytes);

} // namespace nvr::planner
