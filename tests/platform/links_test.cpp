// Destinations that are symbolic links: a link to a file has the file it
// names replaced and stays a link; links to a directory or to nothing are
// refused and stay as they were.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host_fixture.h"
#include "platform/host_file_system.h"

namespace {

namespace fs = std::filesystem;
using namespace platform_test;
using ::testing::HasSubstr;

// D: the program's directory "cd"; the files that links name lie in "store".
class HostFileSystemLinks : public platform_test::HostFixture {
  protected:
    fs::path store = tmp.Mkdir("store");

    // Writes `name` in D:\ either as a copy from C:\src or as a file.
    model::FsResult Put(bool copy, const std::string& name, const std::string& content) {
        if (!copy) return files.ReplaceFile("D:\\", name, content);
        tmp.Write("src/" + name, content);
        return files.CopyFile("C:\\src\\" + name, "D:\\" + name);
    }
};

TEST_F(HostFileSystemLinks, ALinkToAFileHasThatFileReplacedAndStays) {
    std::set<std::string> names;
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "write");
        const std::string name = copy ? "back.bmp" : "plinthr.ini";
        names.insert(name);
        tmp.Write("store/" + name, "old content");
        fs::permissions(store / name, fs::perms(0640));
        // Through a second link, so that every link on the way is followed.
        fs::create_symlink(store / name, tmp.path() / ("via-" + name));
        fs::create_symlink(tmp.path() / ("via-" + name), program / name);

        const auto result = Put(copy, name, "new content");

        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(fs::is_symlink(program / name));
        EXPECT_EQ(fs::read_symlink(program / name), tmp.path() / ("via-" + name));
        EXPECT_EQ(ReadAll(store / name), "new content");
        EXPECT_EQ(fs::status(store / name).permissions(), fs::perms(0640));
        // The new content was made in the file's own directory, and nothing is left over.
        EXPECT_EQ(Entries(store), names);
        EXPECT_EQ(Entries(program), names);
    }
}

TEST_F(HostFileSystemLinks, LinksToADirectoryOrToNothingAreRefused) {
    tmp.Write("store/folder/inside.txt", "keep");
    tmp.Write("store/locked.bmp", "locked");
    fs::permissions(store / "locked.bmp", fs::perms(0444));
    struct Case {
        const char* name;
        fs::path target;
        const char* reason;
    };
    const Case cases[] = {
        {"folder.bmp", store / "folder", "Is a directory"},
        {"gone.bmp", store / "gone.bmp", "a link to a file that does not exist"},
        {"nodir.bmp", store / "nodir" / "x.bmp", "a link to a file that does not exist"},
        {"locked.bmp", store / "locked.bmp", "the file is read-only"},
    };
    for (const Case& c : cases) fs::create_symlink(c.target, program / c.name);
    const auto programBefore = Entries(program);
    const auto storeBefore = Entries(store);

    for (const Case& c : cases) {
        for (const bool copy : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (copy ? ", copy" : ", write"));
            const auto result = Put(copy, c.name, "new content");
            EXPECT_FALSE(result.ok);
            EXPECT_THAT(result.error, HasSubstr(std::string("\"D:\\") + c.name + "\""));
            EXPECT_THAT(result.error, HasSubstr(c.reason)) << result.error;
            EXPECT_TRUE(fs::is_symlink(program / c.name));
            EXPECT_EQ(fs::read_symlink(program / c.name), c.target);
        }
    }
    EXPECT_EQ(Entries(program), programBefore);
    EXPECT_EQ(Entries(store), storeBefore);
    EXPECT_FALSE(fs::exists(store / "gone.bmp")) << "a dangling link must create nothing";
    EXPECT_EQ(ReadAll(store / "folder" / "inside.txt"), "keep");
    EXPECT_EQ(ReadAll(store / "locked.bmp"), "locked");
}

}  // namespace
