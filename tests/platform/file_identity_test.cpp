// The host file system's file identity: one file reached by two paths is one,
// two files of the same bytes are two.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host_file_system.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(HostFileSystemIdentity, TellsOneFileFromTwo) {
    platform_test::TempDir tmp;
    const fs::path program = tmp.Mkdir("cd");
    tmp.Write("art/back.bmp", "BM");
    tmp.Write("art/copy.bmp", "BM");
    fs::create_directory_symlink(tmp.path() / "art", tmp.path() / "link");
    // Neither link copies data: the first gives back.bmp a second path, the second another name in
    // D:'s folder.
    fs::create_hard_link(tmp.path() / "art/back.bmp", program / "hard.bmp");
    tmp.Mkdir("art/folder.bmp");
    platform::DriveTable table{{{'C', tmp.path()}, {'D', program}}, 'D', program};
    platform::HostFileSystem files{table};

    const auto back = files.IdentifyFile("C:\\art\\back.bmp");
    // Two empty optionals compare equal, so without this check the comparisons below would pass
    // with nothing identified.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(files.IdentifyFile("c:\\link\\back.bmp"), back) << "through a linked folder";
    EXPECT_EQ(files.IdentifyFile("D:\\hard.bmp"), back) << "a hard link on another drive";
    // An empty result would also differ from back, so the inequality needs a value here first.
    ASSERT_TRUE(files.IdentifyFile("C:\\art\\copy.bmp").has_value());
    EXPECT_NE(files.IdentifyFile("C:\\art\\copy.bmp"), back) << "the same bytes, another file";

    // Folders have no identity here, even one named like a bitmap, and neither do missing files or
    // unknown drives.
    for (const char* none :
         {"C:\\art\\gone.bmp", "C:\\art\\folder.bmp", "C:\\art", "Q:\\x.bmp", "not a path"})
        EXPECT_FALSE(files.IdentifyFile(none).has_value()) << none;
}

}  // namespace
