// SPDX-License-Identifier: MIT
// Saving never loses the file that was there and keeps it the file it was: a write the disk
// refuses part of the way leaves the old file whole and says the system's reason, whether the
// plan is smaller or larger than any buffer on the way; a saved file keeps its owner, group,
// mode, access control list, extended attributes and hard links.

#include "planner/SaveFile.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using nvr::planner::SaveFile;
using nvr::planner::SaveOutcome;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

struct stat StatOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(Native(path).c_str(), &status), 0) << Native(path);
    return status;
}

// An extended attribute's value, or "<none>".
std::string Attribute(const QString& path, const char* name) {
    char value[4096];
    const ssize_t size = ::getxattr(Native(path).c_str(), name, value, sizeof value);
    return size < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(size));
}

// Runs `body` in a child process as the user nobody, so that root's right to write anywhere does
// not hide what an ordinary user may not do; the child's exit status, or -1 when it could not
// become nobody or died.
int AsNobody(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(100);
        }
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 100) {
        return -1;
    }
    return WEXITSTATUS(status);
}

const QByteArray kOld = "{\"version\": 1, \"old\": true}\n";

// Each case saves over an old plan file in a folder of its own.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(WriteFile(Path(), kOld));
    }

    QString Path() const { return m_folder.filePath("plan.json"); }
    QString Folder() const { return m_folder.path(); }

    // A refused save: the old contents whole, and no other file left beside them.
    void ExpectOldFileAlone(const QStringList& others = {}) const {
        EXPECT_EQ(ReadAll(Path()), kOld);
        QStringList expected = others;
        expected << "plan.json";
        expected.sort();
        EXPECT_EQ(FilesIn(Folder()), expected);
    }

private:
    QTemporaryDir m_folder;
};

TEST_F(SaveFileTest, ReplacesTheFileAndLeavesNothingElse) {
    const SaveOutcome outcome = SaveFile(Path(), "new contents");
    EXPECT_TRUE(outcome.Saved()) << outcome.error.toStdString();
    EXPECT_EQ(ReadAll(Path()), QByteArray("new contents"));
    EXPECT_EQ(FilesIn(Folder()), QStringList{"plan.json"});
}

TEST_F(SaveFileTest, ANewFileIsMadeAsAnyNewFile) {
    const QString path = Folder() + "/new.json";
    const mode_t mask = ::umask(022);
    const SaveOutcome outcome = SaveFile(path, "new contents");
    ::umask(mask);
    ASSERT_TRUE(outcome.Saved()) << outcome.error.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("new contents"));
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0644u);
}

// A disk that fills up part of the way: the process may write no file beyond 4 KB, so the write
// of the new contents fails, as on a full disk. Plans smaller and larger than the 16 KB a
// buffered writer keeps before it writes at all; a file of its own and a hard-linked one, which
// is written in place.
struct ShortWrite {
    const char* name;
    int bytes;
    bool hardLinked;
};

// Cases are named in test output by their names.
void PrintTo(const ShortWrite& c, std::ostream* out) {
    *out << c.name;
}

class AWriteThatFailsPartWay : public SaveFileTest,
                               public ::testing::WithParamInterface<ShortWrite> {};

TEST_P(AWriteThatFailsPartWay, KeepsTheOldFileAndSaysWhy) {
    const ShortWrite& write = GetParam();
    const QString link = Folder() + "/link.json";
    if (write.hardLinked) {
        ASSERT_EQ(::link(Native(Path()).c_str(), Native(link).c_str()), 0);
    }
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4096;
    // Past the limit the kernel sends SIGXFSZ, which would end the process; ignored, the write
    // fails with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveOutcome outcome = SaveFile(Path(), QByteArray(write.bytes, 'x'));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(outcome.Saved());
    EXPECT_TRUE(outcome.error.contains(Path())) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << outcome.error.toStdString();
    if (write.hardLinked) {
        EXPECT_EQ(ReadAll(link), kOld);
        ExpectOldFileAlone({"link.json"});
    } else {
        ExpectOldFileAlone();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, AWriteThatFailsPartWay,
    ::testing::Values(ShortWrite{"SmallerThanABuffer", 6 * 1024, false},
                      ShortWrite{"LargerThanABuffer", 64 * 1024, false},
                      ShortWrite{"HardLinkedSmallerThanABuffer", 6 * 1024, true},
                      ShortWrite{"HardLinkedLargerThanABuffer", 64 * 1024, true}),
    [](const auto& row) { return std::string(row.param.name); });

// A disk that is really full: a small tmpfs of its own, mounted in a mount namespace of a child
// process so that nothing outside sees it. The child's status says what became of the save.
TEST_F(SaveFileTest, AFullDiskKeepsTheOldFileAndSaysNoSpace) {
    enum : int { kAsExpected, kSaved, kWrongReason, kOldLost, kLeftovers, kCannotMount };
    const QString folder = Folder();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const std::string mountPoint = Native(folder);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
            _exit(kCannotMount);
        }
        const QString path = folder + "/plan.json";
        if (!WriteFile(path, kOld)) {
            _exit(kCannotMount);
        }
        // Filled to the last block.
        {
            QFile filler(folder + "/filler");
            if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                _exit(kCannotMount);
            }
            const QByteArray block(512, 'f');
            while (filler.write(block) == block.size()) {
            }
        }
        const SaveOutcome outcome = SaveFile(path, QByteArray(6 * 1024, 'x'));
        if (outcome.Saved()) {
            _exit(kSaved);
        }
        if (!outcome.error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) {
            _exit(kWrongReason);
        }
        if (ReadAll(path) != kOld) {
            _exit(kOldLost);
        }
        const QStringList expected{"filler", "plan.json"};
        _exit(FilesIn(folder) == expected ? kAsExpected : kLeftovers);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount) {
        GTEST_SKIP() << "this process may not mount a tmpfs in a mount namespace of its own";
    }
    EXPECT_EQ(WEXITSTATUS(status), kAsExpected)
        << "1 saved, 2 another reason, 3 old file lost, 4 files left over";
}

// A folder the user may not write into: no new file can be made beside the old one, so the file
// the user may write is written in place, and nothing is left in the folder.
TEST_F(SaveFileTest, AReadOnlyFolderIsSavedInPlace) {
    ASSERT_EQ(chmod(Native(Folder()).c_str(), 0755), 0);
    ASSERT_EQ(chmod(Native(Path()).c_str(), 0666), 0);
    const QString path = Path();
    const int status = AsNobody([&] { return SaveFile(path, "new contents").Saved() ? 0 : 1; });
    chmod(Native(Folder()).c_str(), 0700);
    ASSERT_NE(status, -1) << "cannot run as the user nobody";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(Path()), QByteArray("new contents"));
    EXPECT_EQ(FilesIn(Folder()), QStringList{"plan.json"});
}

// Neither the folder nor the file may be written: refused with the reason, the old file whole.
TEST_F(SaveFileTest, AFileThatMayNotBeWrittenIsRefusedWithTheReason) {
    ASSERT_EQ(chmod(Native(Folder()).c_str(), 0755), 0);
    ASSERT_EQ(chmod(Native(Path()).c_str(), 0644), 0);
    const QString path = Path();
    const int status = AsNobody([&] {
        const SaveOutcome outcome = SaveFile(path, "new contents");
        return outcome.Saved() ? 1
               : outcome.error.contains(path) &&
                       outcome.error.contains(QString::fromLocal8Bit(std::strerror(EACCES)))
                   ? 0
                   : 2;
    });
    chmod(Native(Folder()).c_str(), 0700);
    ASSERT_NE(status, -1) << "cannot run as the user nobody";
    EXPECT_EQ(status, 0) << "1: saved, 2: refused without the path and reason";
    ExpectOldFileAlone();
}

// What makes a file the one it was, each set on the old file before the save; after it the file
// has the new contents and still all of that.
struct Identity {
    const char* name;
    std::function<void(const QString& path)> set;
    std::function<void(const QString& path, const struct stat& before)> check;
};

// Cases are named in test output by their names.
void PrintTo(const Identity& c, std::ostream* out) {
    *out << c.name;
}

class ASavedFileKeepsItsIdentity : public SaveFileTest,
                                   public ::testing::WithParamInterface<Identity> {};

TEST_P(ASavedFileKeepsItsIdentity, AsItWas) {
    const Identity& identity = GetParam();
    identity.set(Path());
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    const struct stat before = StatOf(Path());
    const SaveOutcome outcome = SaveFile(Path(), "new contents");
    ASSERT_TRUE(outcome.Saved()) << outcome.error.toStdString();
    EXPECT_EQ(ReadAll(Path()), QByteArray("new contents"));
    identity.check(Path(), before);
}

// An access control list as the kernel keeps it: owner rw, the user 1234 rw, group r, mask rw,
// others nothing (version 2, then tag, permissions and id of each entry, little-endian).
std::string AccessList() {
    const unsigned char bytes[] = {2,    0, 0, 0,                       // version
                                   1,    0, 6, 0, 255,  255,  255, 255, // owner rw
                                   2,    0, 6, 0, 0xd2, 0x04, 0,   0,   // user 1234 rw
                                   4,    0, 4, 0, 255,  255,  255, 255, // group r
                                   0x10, 0, 6, 0, 255,  255,  255, 255, // mask rw
                                   0x20, 0, 0, 0, 255,  255,  255, 255};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

constexpr const char* kAccessList = "system.posix_acl_access";

INSTANTIATE_TEST_SUITE_P(
    Saves, ASavedFileKeepsItsIdentity,
    ::testing::Values(
        Identity{"AnotherUsersFileAndGroup",
                 [](const QString& path) {
                     ASSERT_EQ(::chown(Native(path).c_str(), 1234, 5678), 0);
                     ASSERT_EQ(::chmod(Native(path).c_str(), 0640), 0);
                 },
                 [](const QString& path, const struct stat&) {
                     const struct stat after = StatOf(path);
                     EXPECT_EQ(after.st_uid, 1234u);
                     EXPECT_EQ(after.st_gid, 5678u);
                     EXPECT_EQ(after.st_mode & 07777, 0640u);
                 }},
        Identity{"ASetGroupFolderMode",
                 [](const QString& path) {
                     ASSERT_EQ(::chown(Native(path).c_str(), 0, 5678), 0);
                     ASSERT_EQ(::chmod(Native(path).c_str(), 02664), 0);
                 },
                 [](const QString& path, const struct stat&) {
                     EXPECT_EQ(StatOf(path).st_mode & 07777, 02664u);
                     EXPECT_EQ(StatOf(path).st_gid, 5678u);
                 }},
        Identity{"AnAccessControlList",
                 [](const QString& path) {
                     const std::string list = AccessList();
                     if (::setxattr(Native(path).c_str(), kAccessList, list.data(), list.size(),
                                    0) != 0 &&
                         errno == ENOTSUP) {
                         GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
                     }
                     ASSERT_EQ(Attribute(path, kAccessList), list);
                 },
                 [](const QString& path, const struct stat&) {
                     EXPECT_EQ(Attribute(path, kAccessList), AccessList());
                     // The mode's group bits are the list's mask.
                     EXPECT_EQ(StatOf(path).st_mode & 0777, 0660u);
                 }},
        Identity{"AnExtendedAttribute",
                 [](const QString& path) {
                     if (::setxattr(Native(path).c_str(), "user.origin", "site survey", 11, 0) !=
                             0 &&
                         errno == ENOTSUP) {
                         GTEST_SKIP()
                             << "the temporary folder's file system keeps no user attributes";
                     }
                 },
                 [](const QString& path, const struct stat&) {
                     EXPECT_EQ(Attribute(path, "user.origin"), "site survey");
                 }},
        Identity{"AHardLink",
                 [](const QString& path) {
                     ASSERT_EQ(::link(Native(path).c_str(),
                                      Native(QFileInfo(path).path() + "/other.json").c_str()),
                               0);
                 },
                 [](const QString& path, const struct stat& before) {
                     const QString other = QFileInfo(path).path() + "/other.json";
                     EXPECT_EQ(ReadAll(other), QByteArray("new contents"));
                     EXPECT_EQ(StatOf(path).st_ino, before.st_ino);
                     EXPECT_EQ(FilesIn(QFileInfo(path).path()),
                               (QStringList{"other.json", "plan.json"}));
                 }},
        Identity{"ASymbolicLink",
                 [](const QString& path) {
                     const QString real = QFileInfo(path).path() + "/real.json";
                     ASSERT_EQ(::rename(Native(path).c_str(), Native(real).c_str()), 0);
                     ASSERT_EQ(::symlink("real.json", Native(path).c_str()), 0);
                 },
                 [](const QString& path, const struct stat&) {
                     EXPECT_TRUE(QFileInfo(path).isSymLink());
                     EXPECT_EQ(ReadAll(QFileInfo(path).path() + "/real.json"),
                               QByteArray("new contents"));
                 }}),
    [](const auto& row) { return std::string(row.param.name); });

// A file of another user that the saver may write but not give away: written in place, so it
// stays that user's, with the same inode.
TEST_F(SaveFileTest, AFileTheSaverCannotGiveAwayIsWrittenInPlace) {
    ASSERT_EQ(chmod(Native(Folder()).c_str(), 0777), 0);
    ASSERT_EQ(::chown(Native(Path()).c_str(), 1234, 65534), 0);
    ASSERT_EQ(::chmod(Native(Path()).c_str(), 0664), 0);
    const struct stat before = StatOf(Path());
    const QString path = Path();
    const int status = AsNobody([&] { return SaveFile(path, "new contents").Saved() ? 0 : 1; });
    chmod(Native(Folder()).c_str(), 0700);
    ASSERT_NE(status, -1) << "cannot run as the user nobody";
    EXPECT_EQ(status, 0);
    const struct stat after = StatOf(Path());
    EXPECT_EQ(ReadAll(Path()), QByteArray("new contents"));
    EXPECT_EQ(after.st_uid, 1234u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(FilesIn(Folder()), QStringList{"plan.json"});
}

} // namespace
