// SPDX-License-Identifier: MIT
#include "planner/ReadFile.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace nvr::planner {

namespace {

FileStamp StampFrom(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

// Appends what is left of the file to `bytes`; the system's reason when a read fails.
std::string ReadAll(int fd, std::string& bytes) {
    char block[16384];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::generic_category().message(errno);
        }
        if (got == 0) {
            return {};
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
}

} // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return StampFrom(status);
}

std::string ReadRegularFile(const std::string& path, std::string& bytes, FileStamp* stamp) {
    bytes.clear();
    // O_NONBLOCK: opening a pipe without a writer returns at once instead of waiting for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::generic_category().message(errno);
    }
    std::string reason;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        reason = std::generic_category().message(errno);
    } else if (!S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? "a folder, not a file" : "not a regular file";
    } else {
        if (stamp != nullptr) {
            *stamp = StampFrom(status);
        }
        // Room for the whole file at once: grown as it is read, a large plan would be copied
        // over and over. A file larger than memory is refused with the system's reason.
        try {
            bytes.reserve(static_cast<std::size_t>(status.st_size));
            reason = ReadAll(fd, bytes);
        } catch (const std::bad_alloc&) {
            reason = std::generic_category().message(ENOMEM);
        }
    }
    ::close(fd);
    if (!reason.empty()) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return reason;
}

} // namespace nvr::planner
