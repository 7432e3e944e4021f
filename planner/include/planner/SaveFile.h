// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>

namespace nvr::planner {

// What became of a save: an empty error means the bytes are in the file.
struct SaveOutcome {
    QString error;
    bool Saved() const { return error.isEmpty(); }
};

// How a file was written: as a new file renamed over the old one, or into the old file itself.
enum class SaveRoute { Replaced, InPlace };

// The system's reason a write failed ("No space left on device"), empty on success.
struct WriteResult {
    std::string reason;
    SaveRoute route = SaveRoute::Replaced;
};

// Writes `bytes` to the file at `path` so that a crash, a full disk or a refused write leaves the
// file that was there whole, and so that the file stays the one it was: the same owner, group,
// mode, access control list and extended attributes, and the same file for every hard link.
//  - A new file is written beside the old one, given the old one's owner, mode and attributes,
//    flushed to the disk and only then renamed over it.
//  - Where a new file cannot be made the same (the old one is hard-linked, belongs to someone
//    the saver cannot give a file to, or the folder may not be written), the old contents are
//    copied aside first and the new ones written into the file itself; a failed write puts the
//    old contents back.
// A symbolic link is followed: the file it names is saved, the link stays.
WriteResult WriteFileKeepingIt(const std::string& path, std::string_view bytes);

// WriteFileKeepingIt with the failure said for a user: "Cannot write <path>: <reason>".
SaveOutcome SaveFile(const QString& path, const QByteArray& bytes);

} // namespace nvr::planner
