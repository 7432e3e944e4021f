// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <time.h>

namespace nvr::planner {

// What tells one state of a file from another without reading it: which file it is, its size and
// when it was last written.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// The stamp of the file at `path` now; none when there is no file there.
std::optional<FileStamp> StampOf(const std::string& path);

// Reads the whole of a regular file into `bytes`, and its stamp as read into `stamp`. A pipe, a
// device or a folder is refused before anything is read from it: opening does not wait for a
// writer, and nothing endless is read. Returns the reason it could not ("not a regular file",
// "Permission denied"), empty on success.
std::string ReadRegularFile(const std::string& path, std::string& bytes,
                            FileStamp* stamp = nullptr);

} // namespace nvr::planner
