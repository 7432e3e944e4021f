// SPDX-License-Identifier: MIT
#include "plan/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace nvr::plan {

namespace {

NotRegular KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return NotRegular::Folder;
    }
    if (S_ISFIFO(mode)) {
        return NotRegular::Fifo;
    }
    if (S_ISSOCK(mode)) {
        return NotRegular::Socket;
    }
    return NotRegular::Device;
}

FileStamp StampFrom(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
            status.st_mtim.tv_nsec};
}

} // namespace

std::string_view NotRegularText(NotRegular kind) {
    switch (kind) {
    case NotRegular::Folder:
        return "a folder";
    case NotRegular::Fifo:
        return "a FIFO";
    case NotRegular::Socket:
        return "a socket";
    case NotRegular::Device:
        break;
    }
    return "a device";
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return StampFrom(status);
}

FileDescriptor::~FileDescriptor() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        FileDescriptor closed(std::exchange(m_descriptor, std::exchange(other.m_descriptor, -1)));
    }
    return *this;
}

OpenedFile OpenRegularFile(const std::string& path) {
    OpenedFile opened;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer; the type is
    // judged on what was opened (fstat), so nothing can be swapped in between. A regular file
    // ignores the flag.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        opened.error = errno;
        return opened;
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        opened.error = errno;
        return opened;
    }
    if (!S_ISREG(status.st_mode)) {
        opened.notRegular = KindOf(status.st_mode);
        return opened;
    }
    opened.file = std::move(file);
    opened.stamp = StampFrom(status);
    return opened;
}

FileContents ReadRegularFile(const std::string& path) {
    FileContents contents;
    const OpenedFile opened = OpenRegularFile(path);
    if (opened.file.Get() < 0) {
        contents.notRegular = opened.notRegular;
        contents.error = opened.error;
        return contents;
    }
    contents.stamp = opened.stamp;
    std::string text;
    // Room for the whole file at once: grown as it is read, a large plan would be copied over and
    // over. A file larger than memory is refused with the system's reason, not thrown out of the
    // reader (a thread of its own in the planner, which would end the program).
    try {
        text.reserve(static_cast<std::size_t>(opened.stamp.size));
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(opened.file.Get(), buffer, sizeof buffer);
            if (got > 0) {
                text.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                contents.error = errno;
                return contents;
            }
        }
    } catch (const std::bad_alloc&) {
        contents.error = ENOMEM;
        return contents;
    }
    contents.text = std::move(text);
    return contents;
}

} // namespace nvr::plan
