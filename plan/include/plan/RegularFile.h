// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

// Reading a file a user names, such as a plan file: only a regular file is read, so that a
// folder, a FIFO or a device can neither block the reader nor feed it without end.
namespace nvr::plan {

struct FileContents {
    std::optional<std::string> text; // the whole file; none when it was not read
    // What the path is when it is no regular file: "a folder", "a FIFO", "a device", "a socket".
    std::string notRegular;
    int error = 0; // errno of an open or read that failed
};

FileContents ReadRegularFile(const std::string& path);

} // namespace nvr::plan
