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

// A file descriptor, closed with its owner.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : m_descriptor(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_descriptor; }

private:
    int m_descriptor = -1;
};

// A regular file opened for reading, or why not: `notRegular` and `error` as in FileContents.
struct OpenedFile {
    FileDescriptor file;
    std::string notRegular;
    int error = 0;
};

OpenedFile OpenRegularFile(const std::string& path);

} // namespace nvr::plan
