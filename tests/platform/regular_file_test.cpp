// The bounded reader: only regular files, never waiting, never more than
// asked, and a failed read told as such.

#include "platform/regular_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temp_dir.h"

namespace {

using platform_test::TempDir;
using ::testing::HasSubstr;

TEST(RegularFile, ReadsOnlyRegularFilesUpToTheLimit) {
    TempDir tmp;
    tmp.Write("menu.ini", "menu");
    tmp.Write("empty.ini", "");
    const auto fifo = tmp.path() / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = tmp.Write("huge.ini", "");
    ASSERT_EQ(::truncate(huge.c_str(), 101), 0);
    struct Case {
        std::filesystem::path file;
        bool ok;
        const char* bytesOrProblem;
    };
    for (const Case& c :
         {Case{tmp.path() / "menu.ini", true, "menu"}, Case{tmp.path() / "empty.ini", true, ""},
          Case{fifo, false, "it is not a regular file"},
          Case{"/dev/zero", false, "it is not a regular file"},
          Case{tmp.path(), false, "it is a directory"}, Case{huge, false, "larger than"},
          Case{tmp.path() / "absent.ini", false, "No such file"},
          // A regular file that reports no size and whose
          // first read fails: an input/output error.
          Case{"/proc/self/mem", false, "Input/output error"}}) {
        SCOPED_TRACE(c.file.string());
        const platform::WholeFile read = platform::ReadRegularFile(c.file, 100);
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_THAT(c.ok ? read.bytes : read.problem, HasSubstr(c.bytesOrProblem));
    }

    // The start of a file, and its size.
    tmp.Write("long.bmp", std::string(5000, 'b'));
    const platform::WholeFile start = platform::ReadFileStart(tmp.path() / "long.bmp", 54);
    EXPECT_TRUE(start.ok);
    EXPECT_EQ(start.bytes, std::string(54, 'b'));
    EXPECT_EQ(start.size, 5000u);
    const platform::WholeFile failed = platform::ReadFileStart("/proc/self/mem", 54);
    EXPECT_FALSE(failed.ok);
    EXPECT_THAT(failed.problem, HasSubstr("Input/output error"));
}

}  // namespace
