// One writer at a time in a folder, across processes; and a file-size limit
// that fails a write rather than end the program.

#include "platform/folder_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "child_process.h"
#include "host_fixture.h"
#include "platform/host_file_system.h"
#include "platform/temporary_files.h"

namespace {

namespace fs = std::filesystem;
using namespace platform_test;
using ::testing::HasSubstr;

class FolderLocking : public HostFixture {
  protected:
    void SetUp() override { tmp.Write("cd/plinthr.ini", "old menu"); }
};

// A second run that would write while the first holds its changes waits a
// moment, is refused, and changes nothing; once the first is gone it may.
TEST_F(FolderLocking, ASecondWriterIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        bool holdFolderOnly;  // the first run holds the folder before it prepares anything
    };
    for (const Case& c : {Case{"prepared changes", false}, Case{"the folder held", true}}) {
        SCOPED_TRACE(c.what);
        tmp.Write("cd/plinthr.ini", "old menu");
        Child first([&](auto tell) {
            platform::HostFileSystem fs(table);
            fs.BeginChanges();
            const auto held = c.holdFolderOnly ? fs.HoldFolder("D:\\")
                                               : fs.ReplaceFile("D:\\", "plinthr.ini", "first");
            tell(held.ok ? 'y' : 'n');
            for (;;) ::pause();  // holding, until it is ended
        });
        ASSERT_EQ(first.report, 'y');
        const auto before = Entries(program);

        for (const bool copy : {false, true}) {
            tmp.Write("src/back.bmp", "second back");
            const auto second = copy ? files.CopyFile("C:\\src\\back.bmp", "D:\\back.bmp")
                                     : files.ReplaceFile("D:\\", "plinthr.ini", "second");
            EXPECT_FALSE(second.ok);
            EXPECT_THAT(second.error,
                        HasSubstr("Another Finish is writing the directory \"D:\\\""));
            EXPECT_EQ(Entries(program), before);
            EXPECT_EQ(ReadAll(program / "plinthr.ini"), "old menu");
        }

        ASSERT_EQ(::kill(first.pid, SIGTERM), 0);
        EXPECT_TRUE(first.EndedBy(SIGTERM));
        const auto after = files.ReplaceFile("D:\\", "plinthr.ini", "second");
        ASSERT_TRUE(after.ok) << after.error;
        EXPECT_EQ(Entries(program), std::set<std::string>{"plinthr.ini"}) << "no lock file stays";
        EXPECT_EQ(ReadAll(program / "plinthr.ini"), "second");
    }
}

// Something other than the program's lock file under the lock's name (from
// a folder someone else made): no wait, nothing followed or removed, and
// the author is told what stands there and what to do.
TEST_F(FolderLocking, ALockNameThatIsNotTheProgramsIsNamedAndLeftAlone) {
    const fs::path victim = tmp.Write("victim.txt", "the author's own file");
    const fs::path lock = program / platform::kFolderLockName;
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* told;
    };
    const std::vector<Case> cases{
        {"a link", [&] { fs::create_symlink(victim, lock); }, "holds a symbolic link under"},
        {"a folder", [&] { fs::create_directory(lock); }, "holds a folder under"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
         "holds a special file (a socket, a pipe or a device) under"},
        {"a socket",
         [&] {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             lock.native().copy(address.sun_path, sizeof address.sun_path - 1);
             ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(s);
         },
         "holds a special file (a socket, a pipe or a device) under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const auto before = Entries(program);
        const auto written = files.ReplaceFile("D:\\", "plinthr.ini", "new menu");
        EXPECT_FALSE(written.ok);
        EXPECT_THAT(written.error, HasSubstr(c.told));
        EXPECT_THAT(written.error, HasSubstr("the name \".plinthar.lock\""));
        EXPECT_THAT(written.error, HasSubstr("Rename or remove it, and try again."));
        EXPECT_EQ(Entries(program), before);
        EXPECT_EQ(ReadAll(program / "plinthr.ini"), "old menu");
        EXPECT_EQ(ReadAll(victim), "the author's own file");
        std::error_code ec;
        fs::remove(lock, ec);
    }
}

// Another user's lock file is that user's: not a folder this user cannot
// write.
TEST_F(FolderLocking, AnotherUsersLockIsNamedAsTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs the right to give one away";
    constexpr uid_t kAuthor = 4242, kOther = 4343;
    tmp.Write("cd/" + std::string(platform::kFolderLockName), "");
    ASSERT_EQ(::chown((program / platform::kFolderLockName).c_str(), kOther, kOther), 0);
    ASSERT_EQ(::chmod((program / platform::kFolderLockName).c_str(), 0600), 0);
    ASSERT_EQ(::chmod(program.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((program / "plinthr.ini").c_str(), 0666), 0);
    Child author([&](auto tell) {
        if (::setresgid(kAuthor, kAuthor, kAuthor) != 0 ||
            ::setresuid(kAuthor, kAuthor, kAuthor) != 0)
            return tell('e');
        platform::HostFileSystem fs(table);
        const auto written = fs.ReplaceFile("D:\\", "plinthr.ini", "new menu");
        tell(!written.ok &&
                     written.error.find("holds the lock file \".plinthar.lock\" of another user") !=
                         std::string::npos &&
                     written.error.find("cannot be written") == std::string::npos
                 ? 'y'
                 : 'n');
        ::_exit(0);
    });
    EXPECT_EQ(author.report, 'y');
    EXPECT_EQ(author.ExitStatus(), 0);
    EXPECT_EQ(ReadAll(program / "plinthr.ini"), "old menu");
}

// A holder that lets go within the wait lets the second one in.
TEST_F(FolderLocking, AWriterThatLetsGoSoonIsWaitedFor) {
    Child first([&](auto tell) {
        platform::FolderLock lock;
        tell(lock.Acquire(program, std::chrono::milliseconds(0)) == 0 ? 'y' : 'n');
        ::usleep(300 * 1000);
        ::_exit(0);
    });
    ASSERT_EQ(first.report, 'y');
    platform::FolderLock lock;
    EXPECT_EQ(lock.Acquire(program, platform::HostFileSystem::kLockPatience), 0);
    EXPECT_EQ(first.ExitStatus(), 0);
}

// Under a file-size limit the write fails with its reason, as a full disk
// does, and the program lives on with nothing left behind.
TEST_F(FolderLocking, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    tmp.Write("big.bmp", std::string(200000, 'x'));
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "write");
        Child child([&](auto tell) {
            ::signal(SIGXFSZ, SIG_DFL);
            const struct rlimit limit { 4096, 4096 };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            platform::HostFileSystem fs(table);
            const auto result =
                copy ? fs.CopyFile("C:\\big.bmp", "D:\\plinthr.ini")
                     : fs.ReplaceFile("D:\\", "plinthr.ini", std::string(100000, 'z'));
            tell(!result.ok && result.error.find("File too large") != std::string::npos ? 'y'
                                                                                        : 'n');
            ::_exit(0);
        });
        EXPECT_EQ(child.report, 'y');
        EXPECT_EQ(child.ExitStatus(), 0);
        EXPECT_EQ(Entries(program), std::set<std::string>{"plinthr.ini"});
        EXPECT_EQ(ReadAll(program / "plinthr.ini"), "old menu");
    }
}

}  // namespace
