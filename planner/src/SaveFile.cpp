// SPDX-License-Identifier: MIT
#include "planner/SaveFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>
#include <QFile>

namespace nvr::planner {

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// A file descriptor, closed once.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now; the errno of a failed close (which can be the first word of a full disk), or 0.
    int Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// Writes every byte from the start of the file, as many calls as the system takes; the errno of
// the call that failed, or 0.
int WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

int ReadAll(int fd, std::string& bytes) {
    bytes.clear();
    char block[16384];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, block, sizeof block, at);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        bytes.append(block, static_cast<std::size_t>(got));
        at += got;
    }
}

// The whole of `bytes` on the disk as the file's only contents: written, cut to length, synced.
int PutContents(int fd, std::string_view bytes) {
    if (const int error = WriteAll(fd, bytes)) {
        return error;
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        return errno;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// A new file of a name no other has, beside `near` (its folder and a hidden name after it); the
// mode 0666 is cut by the umask as for any new file. Sets `name`; -1 and errno on failure.
int CreateBeside(const std::filesystem::path& near, const char* purpose, std::string& name) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::filesystem::path folder = near.parent_path().empty() ? "." : near.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (folder / ("." + near.filename().string() + "." + purpose + "-" +
                          std::to_string(random() % 1000000000)))
                   .string();
        const int fd =
            ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Gives the new file the old one's owner, group, extended attributes (the access control list
// among them) and mode; false where the saver may not.
bool CopyIdentity(int from, const struct stat& old, int to) {
    struct stat made {};
    if (::fstat(to, &made) != 0) {
        return false;
    }
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(to, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    const ssize_t listSize = ::flistxattr(from, nullptr, 0);
    if (listSize < 0) {
        if (errno != ENOTSUP) {
            return false;
        }
    } else if (listSize > 0) {
        std::vector<char> names(static_cast<std::size_t>(listSize));
        const ssize_t got = ::flistxattr(from, names.data(), names.size());
        if (got < 0) {
            return false;
        }
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            const char* name = names.data() + at;
            at += std::char_traits<char>::length(name) + 1;
            const ssize_t valueSize = ::fgetxattr(from, name, nullptr, 0);
            if (valueSize < 0) {
                return false;
            }
            std::vector<char> value(static_cast<std::size_t>(valueSize));
            if (::fgetxattr(from, name, value.data(), value.size()) != valueSize ||
                ::fsetxattr(to, name, value.data(), value.size(), 0) != 0) {
                return false;
            }
        }
    }
    // Last: a change of owner clears the set-user and set-group bits.
    return ::fchmod(to, old.st_mode & 07777) == 0;
}

enum class Replace { Done, Failed, CannotKeepFile };

// The new contents in a new file renamed over `target`; `old` is the file there, if any.
Replace ReplaceFile(const std::filesystem::path& target, const Descriptor* old,
                    const struct stat* oldStat, std::string_view bytes, std::string& reason) {
    std::string temporary;
    Descriptor made(CreateBeside(target, "save", temporary));
    if (!made.IsOpen()) {
        reason = Reason(errno);
        return old != nullptr ? Replace::CannotKeepFile : Replace::Failed;
    }
    const auto dropTemporary = [&] { ::unlink(temporary.c_str()); };
    if (old != nullptr && !CopyIdentity(old->Get(), *oldStat, made.Get())) {
        dropTemporary();
        return Replace::CannotKeepFile;
    }
    int error = PutContents(made.Get(), bytes);
    if (const int closing = made.Close(); error == 0) {
        error = closing;
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        dropTemporary();
        reason = Reason(error);
        return Replace::Failed;
    }
    // The rename itself reaches the disk with its folder.
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    if (Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.IsOpen()) {
        ::fsync(dir.Get());
    }
    return Replace::Done;
}

// A copy of `bytes` beside `target`, or in the temporary folder where its own may not be written.
bool WriteBackup(const std::filesystem::path& target, std::string_view bytes, std::string& name,
                 std::string& reason) {
    int fd = CreateBeside(target, "backup", name);
    if (fd < 0) {
        std::error_code unused;
        fd = CreateBeside(std::filesystem::temp_directory_path(unused) / target.filename(),
                          "backup", name);
    }
    Descriptor backup(fd);
    if (!backup.IsOpen()) {
        reason = Reason(errno);
        return false;
    }
    int error = PutContents(backup.Get(), bytes);
    if (const int closing = backup.Close(); error == 0) {
        error = closing;
    }
    if (error != 0) {
        ::unlink(name.c_str());
        reason = Reason(error);
        return false;
    }
    return true;
}

// The new contents written into the file itself, after a copy of the old ones; a failed write
// puts the old contents back.
std::string WriteInPlace(const std::filesystem::path& target, std::string_view bytes) {
    Descriptor file(::open(target.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) {
        return Reason(errno);
    }
    std::string old;
    if (const int error = ReadAll(file.Get(), old)) {
        return Reason(error);
    }
    std::string backup;
    std::string reason;
    if (!WriteBackup(target, old, backup, reason)) {
        return reason;
    }
    const int error = PutContents(file.Get(), bytes);
    if (error == 0) {
        ::unlink(backup.c_str());
        return {};
    }
    reason = Reason(error);
    if (PutContents(file.Get(), old) == 0) {
        ::unlink(backup.c_str());
    } else {
        reason += "; the file as it was is kept in " + backup;
    }
    return reason;
}

} // namespace

WriteResult WriteFileKeepingIt(const std::string& path, std::string_view bytes) {
    std::filesystem::path target = path;
    std::error_code error;
    if (std::filesystem::is_symlink(target, error)) {
        const std::filesystem::path resolved = std::filesystem::canonical(target, error);
        if (!error) {
            target = resolved;
        }
    }
    // Opened without waiting, so that a pipe or a device named by mistake cannot stall the save.
    // Unreadable, a file's contents and attributes could not be kept aside: no save.
    const int fd = ::open(target.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const int openError = fd < 0 ? errno : 0;
    Descriptor old(fd);
    if (openError != 0 && openError != ENOENT) {
        return {Reason(openError)};
    }
    struct stat oldStat {};
    if (old.IsOpen()) {
        if (::fstat(old.Get(), &oldStat) != 0) {
            return {Reason(errno)};
        }
        if (!S_ISREG(oldStat.st_mode)) {
            return {"not a regular file"};
        }
    }
    std::string reason;
    if (!old.IsOpen() || oldStat.st_nlink <= 1) {
        switch (ReplaceFile(target, old.IsOpen() ? &old : nullptr, &oldStat, bytes, reason)) {
        case Replace::Done:
            return {};
        case Replace::Failed:
            return {reason};
        case Replace::CannotKeepFile:
            break;
        }
    }
    return {WriteInPlace(target, bytes), SaveRoute::InPlace};
}

SaveOutcome SaveFile(const QString& path, const QByteArray& bytes) {
    // A byte array's size is never negative.
    const WriteResult result =
        WriteFileKeepingIt(QFile::encodeName(path).toStdString(),
                           std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    if (result.reason.empty()) {
        return {};
    }
    return {QCoreApplication::translate("SaveFile", "Cannot write %1: %2")
                .arg(path, QString::fromLocal8Bit(result.reason.c_str()))};
}

} // namespace nvr::planner
