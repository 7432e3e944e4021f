// SPDX-License-Identifier: MIT
// Reading a file a user names: a regular file is read whole with the stamp it had then; anything
// else is refused before a byte is read from it, saying what it is or the system's reason.

#include "plan/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using nvr::plan::NotRegular;
using nvr::plan::ReadRegularFile;
using Folder = nvr::tests::ScratchFolder;

void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A socket bound at `path`, closed when the test ends; the socket file stays until the folder goes.
struct BoundSocket {
    explicit BoundSocket(const fs::path& path) : descriptor(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = path.string();
        if (descriptor >= 0 && name.size() < sizeof address.sun_path) {
            name.copy(address.sun_path, name.size());
            bound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address),
                           sizeof address) == 0;
        }
    }
    ~BoundSocket() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

    int descriptor;
    bool bound = false;
};

struct Refused {
    const char* name;
    // Makes what the path names in the folder; the path, or none where the system cannot.
    std::function<std::optional<fs::path>(const Folder&, std::optional<BoundSocket>&)> make;
    std::optional<NotRegular> notRegular;
    const char* said; // NotRegularText, for what is no regular file
    int error;
};

void PrintTo(const Refused& row, std::ostream* out) {
    *out << row.name;
}

class RefusedPath : public testing::TestWithParam<Refused> {};

TEST_P(RefusedPath, IsNotReadAndSaysWhy) {
    const Folder folder;
    ASSERT_FALSE(folder.Path().empty());
    std::optional<BoundSocket> socket;
    const std::optional<fs::path> path = GetParam().make(folder, socket);
    if (!path) {
        GTEST_SKIP() << "this system cannot make one here";
    }
    const nvr::plan::FileContents contents = ReadRegularFile(path->string());
    EXPECT_FALSE(contents.text.has_value());
    EXPECT_EQ(contents.notRegular, GetParam().notRegular);
    EXPECT_EQ(contents.error, GetParam().error);
    if (contents.notRegular) {
        EXPECT_EQ(NotRegularText(*contents.notRegular), GetParam().said);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RegularFile, RefusedPath,
    testing::Values(Refused{"AFolder", [](const Folder& folder, auto&) { return folder.Path(); },
                            NotRegular::Folder, "a folder", 0},
                    // A FIFO with no writer: it would wait for one, or read without end, if it were
                    // opened as a file.
                    Refused{"AFifo",
                            [](const Folder& folder, auto&) -> std::optional<fs::path> {
                                const fs::path path = folder.Path() / "pipe.json";
                                if (::mkfifo(path.c_str(), 0600) != 0) {
                                    return std::nullopt;
                                }
                                return path;
                            },
                            NotRegular::Fifo, "a FIFO", 0},
                    Refused{"ADevice", [](const Folder&, auto&) { return fs::path("/dev/zero"); },
                            NotRegular::Device, "a device", 0},
                    Refused{"ASocket",
                            [](const Folder& folder,
                               std::optional<BoundSocket>& socket) -> std::optional<fs::path> {
                                const fs::path path = folder.Path() / "s";
                                socket.emplace(path);
                                // A socket file is not opened at all: the system's reason, not its
                                // kind.
                                return socket->bound ? std::optional(path) : std::nullopt;
                            },
                            std::nullopt, "", ENXIO},
                    Refused{"NoFileThere",
                            [](const Folder& folder, auto&) { return folder.Path() / "gone.json"; },
                            std::nullopt, "", ENOENT}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RegularFile, IsReadWholeWithItsStamp) {
    const Folder folder;
    const fs::path path = folder.Path() / "plan.json";
    // More than one read's worth, so that the pieces must be joined in order.
    std::string text;
    for (int line = 0; line < 10000; ++line) {
        text += "line " + std::to_string(line) + "\n";
    }
    Write(path, text);
    const nvr::plan::FileContents contents = ReadRegularFile(path.string());
    ASSERT_TRUE(contents.text.has_value()) << contents.error;
    EXPECT_EQ(*contents.text, text);
    EXPECT_EQ(contents.notRegular, std::nullopt);
    EXPECT_EQ(contents.error, 0);
    EXPECT_EQ(contents.stamp.size, static_cast<std::int64_t>(text.size()));
    EXPECT_EQ(nvr::plan::StampOf(path.string()), contents.stamp);
}

// Another state of the file has another stamp; none where no file is.
TEST(RegularFile, StampTellsTheFileWrittenAgain) {
    const Folder folder;
    const fs::path path = folder.Path() / "plan.json";
    Write(path, "{}");
    const std::optional<nvr::plan::FileStamp> before = nvr::plan::StampOf(path.string());
    ASSERT_TRUE(before.has_value());
    Write(path, "{\"version\": 2}");
    EXPECT_NE(nvr::plan::StampOf(path.string()), before);
    fs::remove(path);
    EXPECT_EQ(nvr::plan::StampOf(path.string()), std::nullopt);
}

// A file far larger than memory (here a sparse one of 8 TB, which takes no disk) is refused with
// the system's reason, not with an exception out of the reader.
TEST(RegularFile, LargerThanMemoryIsRefusedWithTheReason) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer ends the program on an allocation it cannot make, "
                    "where the C++ library throws";
#endif
    const Folder folder;
    const fs::path path = folder.Path() / "huge.json";
    Write(path, "");
    std::error_code failed;
    fs::resize_file(path, std::uintmax_t{8} << 40, failed);
    if (failed) {
        GTEST_SKIP() << "this file system holds no 8 TB file";
    }
    const nvr::plan::FileContents contents = ReadRegularFile(path.string());
    EXPECT_FALSE(contents.text.has_value());
    EXPECT_EQ(contents.error, ENOMEM);
}

} // namespace
