#include "disc/cd_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "support/folder.h"

namespace {

namespace fs = std::filesystem;
using disc::testing::Folder;

std::vector<std::string> Names(const disc::CdFolder& folder) {
    std::vector<std::string> names;
    for (const disc::CdFolderEntry& e : folder.entries()) names.push_back(e.name);
    return names;
}

const disc::CdFolderEntry& EntryNamed(const disc::CdFolder& folder, const std::string& name) {
    for (const disc::CdFolderEntry& e : folder.entries())
        if (e.name == name) return e;
    throw std::runtime_error("no entry " + name);
}

// The program's own hidden files never go on the disc, wherever they lie;
// every other file does, hidden or not, and names alike that are not of
// the program's naming are not taken for its own.
TEST(CdWalk, LeavesOutTheProgramsOwnFilesOnly) {
    Folder f;
    const std::pair<std::string, bool> cases[] = {
        {".plinthar.lock", false},
        {".plinthar-commit.journal", false},
        {".plinthar-0123456789abcdef.tmp", false},
        {".plinthar-0123456789ABCDEF.tmp", true},  // upper-case digits: not of its naming
        {".plinthar-short.tmp", true},
        {".PLINTHAR.LOCK", true},
        {"plinthar.lock", true},
        {".DS_Store", true},
        {".git/config", true},
        {"SUB/.plinthar.lock", false},
        {"SUB/.plinthar-fedcba9876543210.tmp", false},
        {"SUB/a.txt", true},
    };
    for (const auto& [path, onDisc] : cases) f.write(path, "x");

    const disc::CdFolder root = disc::CdFolder::OpenRoot(f.root());
    ASSERT_EQ(root.error(), 0);
    const disc::CdFolder sub = root.Open(EntryNamed(root, "SUB"));
    ASSERT_EQ(sub.error(), 0);
    const std::vector<std::string> top = Names(root), below = Names(sub);
    for (const auto& [path, onDisc] : cases) {
        const bool inSub = path.starts_with("SUB/");
        const std::string name = inSub ? path.substr(4) : path.substr(0, path.find('/'));
        const std::vector<std::string>& listed = inSub ? below : top;
        EXPECT_EQ(std::find(listed.begin(), listed.end(), name) != listed.end(), onDisc) << path;
    }
    // In name order, by bytes, with their paths on the disc.
    EXPECT_TRUE(std::is_sorted(top.begin(), top.end()));
    EXPECT_EQ(sub.path(), "SUB");
    EXPECT_EQ(sub.depth(), 1);
    EXPECT_EQ(sub.PathOf(EntryNamed(sub, "a.txt")), "SUB/a.txt");
    EXPECT_EQ(sub.NativePathOf(EntryNamed(sub, "a.txt")), f.root() + "/SUB/a.txt");
}

// The image being written is left out by what it is, under any name, here
// a second name of it in a sub-folder.
TEST(CdWalk, LeavesOutAnExcludedFileByIdentity) {
    Folder f;
    f.write("menu.iso", "image");
    f.write("KEEP/other.iso", "image");
    fs::create_hard_link(f.path() / "menu.iso", f.path() / "KEEP/link.iso");
    const disc::CdFolder root =
        disc::CdFolder::OpenRoot(f.root(), disc::IdentitiesOf({(f.path() / "menu.iso").string()}));
    EXPECT_EQ(Names(root), std::vector<std::string>{"KEEP"});
    EXPECT_EQ(Names(root.Open(EntryNamed(root, "KEEP"))), std::vector<std::string>{"other.iso"});
}

// An entry is stated as it is (a link is a link) and a folder is read only
// if it is still the folder that was listed: never through a link, never
// one put in its place since.
TEST(CdWalk, NeverReadsThroughALinkOrAFolderPutInPlaceOfTheListedOne) {
    Folder outside, f;
    outside.write("secret/x.txt", "");
    fs::create_directory_symlink(outside.path() / "secret", f.path() / "link");
    f.write("SUB/a.txt", "");
    const disc::CdFolder root = disc::CdFolder::OpenRoot(f.root());
    const disc::CdFolderEntry& link = EntryNamed(root, "link");
    EXPECT_TRUE(S_ISLNK(link.st.st_mode));
    const disc::CdFolder through = root.Open(link);
    EXPECT_NE(through.error(), 0);
    EXPECT_TRUE(through.entries().empty());

    fs::rename(f.path() / "SUB", f.path() / "OLD");
    f.write("SUB/b.txt", "");
    const disc::CdFolder swapped = root.Open(EntryNamed(root, "SUB"));
    EXPECT_EQ(swapped.error(), ESTALE);
    EXPECT_TRUE(swapped.entries().empty());
}

TEST(CdWalk, AFolderThatIsNotThereIsAnError) {
    Folder f;
    const disc::CdFolder root = disc::CdFolder::OpenRoot((f.path() / "absent").string());
    EXPECT_EQ(root.error(), ENOENT);
    EXPECT_TRUE(root.entries().empty());
}

}  // namespace
