// SPDX-License-Identifier: MIT
// Saving never loses the file that was there: a write the disk refuses half-way and a folder the
// user may not write leave the old file whole, leave no temporary file behind and say why.

#include "planner/AtomicSave.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using nvr::planner::SaveAtomically;
using nvr::planner::SaveOutcome;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

const QByteArray kOld = "{\"version\": 1, \"old\": true}\n";

// Each case saves over an old plan file in a folder of its own.
class AtomicSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        WriteFile(Path(), kOld);
    }

    QString Path() const { return m_folder.filePath("plan.json"); }
    QString Folder() const { return m_folder.path(); }

    // A refused save: the old contents whole, and no temporary file left beside them.
    void ExpectOldFileAlone() const {
        EXPECT_EQ(ReadAll(Path()), kOld);
        EXPECT_EQ(FilesIn(Folder()), QStringList{"plan.json"});
    }

private:
    QTemporaryDir m_folder;
};

TEST_F(AtomicSave, ReplacesTheFileAndLeavesNothingElse) {
    const QString path = Path();
    const SaveOutcome outcome = SaveAtomically(path, "new contents");
    EXPECT_TRUE(outcome.Saved()) << outcome.error.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("new contents"));
    EXPECT_EQ(FilesIn(Folder()), QStringList{"plan.json"});
}

// A disk that fills up half-way: the process may write no file beyond a few KB, so the write
// of the new contents fails part of the way through, as on a full disk.
TEST_F(AtomicSave, AWriteThatFailsHalfWayKeepsTheOldFile) {
    const QString path = Path();

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4096;
    // Past the limit the kernel sends SIGXFSZ, which would end the process; ignored, the write
    // fails with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveOutcome outcome = SaveAtomically(path, QByteArray(256 * 1024, 'x'));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(outcome.Saved());
    EXPECT_TRUE(outcome.error.contains(path)) << outcome.error.toStdString();
    ExpectOldFileAlone();
}

// A folder the user may not write into. Root may write anywhere, so a child process gives up
// root for the user nobody first; the child's status says whether the save was refused.
TEST_F(AtomicSave, AReadOnlyFolderKeepsTheOldFile) {
    const QString path = Path();
    ASSERT_EQ(chmod(QFile::encodeName(Folder()).constData(), 0555), 0);
    // The file itself may be written: only the folder stands in the way of the rename.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0666), 0);

    constexpr int kRefusedWithReason = 0;
    constexpr int kSaved = 1;
    constexpr int kRefusedSilently = 2;
    constexpr int kCannotDropRoot = 3;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(kCannotDropRoot);
        }
        const SaveOutcome outcome = SaveAtomically(path, "new contents");
        _exit(outcome.Saved()                ? kSaved
              : outcome.error.contains(path) ? kRefusedWithReason
                                             : kRefusedSilently);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(QFile::encodeName(Folder()).constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kRefusedWithReason);
    ExpectOldFileAlone();
}

} // namespace
