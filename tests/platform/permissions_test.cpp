// Replacing a file with the running user's own rights. Run as root, these
// cases, and every other case of the host file system that writes, run here
// as root and once more as an ordinary user (the last test), for whom the
// system enforces the mode bits.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "host_fixture.h"
#include "platform/host_file_system.h"

namespace {

namespace fs = std::filesystem;
using namespace platform_test;
using ::testing::HasSubstr;

constexpr uid_t kOrdinaryUser = 65534;  // nobody
// Set for the run as an ordinary user: a directory that root prepared, with
// files that user cannot make.
constexpr const char* kForeignFilesVariable = "PLINTHAR_TEST_FOREIGN_FILES";

// What the ordinary user runs: everything that writes through the host file
// system, but the full disk (mounting one takes root).
constexpr const char* kAsOrdinaryUser =
    "HostFileSystemPermissions.*:HostFileSystemTest.*:HostFileSystemLinks.*:"
    "HostFileSystemChanges.*:TemporaryFiles.*:RealGathering.*:CdFolder.*";

bool Root() { return ::geteuid() == 0; }

using HostFileSystemPermissions = platform_test::HostFixture;

TEST_F(HostFileSystemPermissions, AFileWithoutItsWriteBitIsReadOnlyForEveryone) {
    tmp.Write("cd/plinthr.ini", "old menu");
    tmp.Write("src/back.bmp", "new back");
    tmp.Write("cd/back.bmp", "old back");
    for (const char* name : {"plinthr.ini", "back.bmp"})
        fs::permissions(program / name, fs::perms(0444));
    const auto before = Entries(program);

    const auto write = files.ReplaceFile("D:\\", "plinthr.ini", "new menu");
    const auto copy = files.CopyFile("C:\\src\\back.bmp", "D:\\back.bmp");

    for (const auto& result : {write, copy}) {
        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.error, HasSubstr("the file is read-only"));
    }
    EXPECT_THAT(write.error, HasSubstr("\"D:\\plinthr.ini\""));
    EXPECT_THAT(copy.error, HasSubstr("\"D:\\back.bmp\""));
    EXPECT_EQ(ReadAll(program / "plinthr.ini"), "old menu");
    EXPECT_EQ(ReadAll(program / "back.bmp"), "old back");
    EXPECT_EQ(Entries(program), before);
}

// A file of root's, mode 0644, in a directory that anyone may write: the
// rename would replace it for anyone; only root may.
TEST_F(HostFileSystemPermissions, AFileThatTheUserMayNotWriteIsReadOnly) {
    const char* foreign = std::getenv(kForeignFilesVariable);
    if (Root()) {
        tmp.Write("cd/plinthr.ini", "root's menu");
        ASSERT_EQ(::chown((program / "plinthr.ini").c_str(), kOrdinaryUser, kOrdinaryUser), 0);
        const auto result = files.ReplaceFile("D:\\", "plinthr.ini", "new menu");
        ASSERT_TRUE(result.ok) << "root may write another user's file: " << result.error;
        EXPECT_EQ(ReadAll(program / "plinthr.ini"), "new menu");
        EXPECT_EQ(fs::status(program / "plinthr.ini").permissions(), fs::perms(0644));
        struct stat status {};
        ASSERT_EQ(::stat((program / "plinthr.ini").c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, kOrdinaryUser) << "the replaced file keeps its owner";
        return;
    }
    if (!foreign) GTEST_SKIP() << "needs a file of another user, which the run as root makes";
    const fs::path open = fs::path(foreign) / "open";
    const platform::DriveTable shared({{'D', open}}, 'D', open);
    platform::HostFileSystem host(shared);
    const auto before = Entries(open);

    const auto write = host.ReplaceFile("D:\\", "plinthr.ini", "new menu");
    const auto copy = host.CopyFile("D:\\src.bmp", "D:\\back.bmp");

    for (const auto& result : {write, copy}) {
        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.error, HasSubstr("the file is read-only")) << result.error;
    }
    EXPECT_EQ(ReadAll(open / "plinthr.ini"), "root's menu");
    EXPECT_EQ(ReadAll(open / "back.bmp"), "root's back");
    EXPECT_EQ(Entries(open), before);
}

// The file may be written, its directory may not: no temporary file can go
// beside it, and the failure says why.
TEST_F(HostFileSystemPermissions, AWritableFileInADirectoryThatIsNotIsRefusedForTheDirectory) {
    if (Root())
        GTEST_SKIP() << "root writes every directory; the run as an ordinary user tests this";
    tmp.Write("cd/plinthr.ini", "old menu");
    tmp.Write("cd/back.bmp", "old back");
    tmp.Write("src/back.bmp", "new back");
    fs::permissions(program, fs::perms(0555));
    const auto before = Entries(program);

    const auto write = files.ReplaceFile("D:\\", "plinthr.ini", "new menu");
    const auto copy = files.CopyFile("C:\\src\\back.bmp", "D:\\back.bmp");
    const auto fresh = files.ReplaceFile("D:\\", "other.ini", "new menu");

    for (const auto& result : {write, copy, fresh}) {
        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.error, HasSubstr("the directory \"D:\\\" cannot be written"))
            << result.error;
    }
    EXPECT_EQ(ReadAll(program / "plinthr.ini"), "old menu");
    EXPECT_EQ(ReadAll(program / "back.bmp"), "old back");
    EXPECT_EQ(Entries(program), before);
}

// The cases above, and the other writing cases of the host file system,
// once more as the ordinary user "nobody", whom the system holds to the mode
// bits. The files of another user are root's own making.
TEST(HostFileSystemAsOrdinaryUser, PermissionCasesHold) {
    if (!Root()) GTEST_SKIP() << "already an ordinary user: the cases ran as such";
    if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_FAIL() << "setpriv (util-linux) is missing";

    // Everything the other user reaches: this test program and the files.
    TempDir shared;
    fs::permissions(shared.path(), fs::perms(0755));
    const fs::path program = shared.path() / "platform_tests";
    fs::copy_file(fs::read_symlink("/proc/self/exe"), program);
    fs::permissions(program, fs::perms(0755));
    const fs::path open = shared.Mkdir("open");
    fs::permissions(open, fs::perms(0777));
    shared.Write("open/plinthr.ini", "root's menu");
    shared.Write("open/back.bmp", "root's back");
    shared.Write("open/src.bmp", "new back");

    const std::string command = "PLINTHAR_TEST_FOREIGN_FILES='" + shared.path().string() +
                                "' /usr/bin/setpriv --reuid=" + std::to_string(kOrdinaryUser) +
                                " --regid=" + std::to_string(kOrdinaryUser) + " --clear-groups '" +
                                program.string() + "' --gtest_filter='" + kAsOrdinaryUser +
                                "' 2>&1";
    std::string output;
    FILE* child = ::popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::array<char, 4096> buffer{};
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), child))
        output.append(buffer.data(), got);
    const int status = ::pclose(child);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_THAT(output, HasSubstr("[  PASSED  ]")) << output;
    EXPECT_THAT(output, ::testing::Not(HasSubstr("FAILED"))) << output;
    EXPECT_THAT(output, ::testing::Not(HasSubstr("SKIPPED"))) << output;
}

}  // namespace
