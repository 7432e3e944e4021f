// SPDX-License-Identifier: MIT
#include "planner/ReadFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace nvr::planner {

namespace {

FileStamp StampFrom(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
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
        // over and over.
        bytes.reserve(static_cast<std::size_t>(status.st_size));
        char block[16384];
        for (;;) {
            const ssize_t got = ::read(fd, block, sizeof block);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                reason = std::generic_category().message(errno);
                break;
            }
            if (got == 0) {
                break;
            }
            bytes.append(block, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    if (!reason.empty()) {
        bytes.clear();
    }
    return reason;
}

} // namespace nvr::planner
