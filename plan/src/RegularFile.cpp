// SPDX-License-Identifier: MIT
#include "plan/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Closes the descriptor however the reading ends.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

} // namespace

FileContents ReadRegularFile(const std::string& path) {
    FileContents contents;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer; the type is
    // judged on what was opened (fstat), so nothing can be swapped in between. A regular file
    // ignores the flag.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        contents.error = errno;
        return contents;
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        contents.error = errno;
        return contents;
    }
    if (!S_ISREG(status.st_mode)) {
        contents.notRegular = KindOf(status.st_mode);
        return contents;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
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
