// SPDX-License-Identifier: MIT
#include "plan/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace nvr::plan {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a device";
}

} // namespace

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
    const FileDescriptor& file = opened.file;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            contents.error = errno;
            return contents;
        }
    }
    contents.text = std::move(text);
    return contents;
}

} // namespace nvr::plan
