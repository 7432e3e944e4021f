// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading a file a user names, such as a plan file: only a regular file is read, so that a
// folder, a FIFO or a device can neither block the reader nor feed it without end.
namespace nvr::plan {

// What a path is when it is no regular file.
enum class NotRegular { Folder, Fifo, Device, Socket };

// "a folder", "a FIFO", "a device", "a socket".
std::string_view NotRegularText(NotRegular kind);

// What tells one state of a file from another without reading it: which file it is, its size and
// when it was last written.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` now; none when there is no file there.
std::optional<FileStamp> StampOf(const std::string& path);

struct FileContents {
    std::optional<std::string> text; // the whole file; none when it was not read
    std::optional<NotRegular> notRegular;
    int error = 0;   // errno of an open or read that failed; ENOMEM for a file larger than memory
    FileStamp stamp; // of the file as it was read, with `text`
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

// A regular file opened for reading, and its stamp, or why not: `notRegular` and `error` as in
// FileContents.
struct OpenedFile {
    FileDescriptor file;
    std::optional<NotRegular> notRegular;
    int error = 0;
    FileStamp stamp;
};

OpenedFile OpenRegularFile(const std::string& path);

} // namespace nvr::plan
