// Which folder a program works on without a CD folder on its command line:
// its own when it stands in one, else the working directory.
#include "platform/cd_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform_test::TempDir;

TEST(CdFolder, OnlyACopyInAWritableFolderStandsInACdFolder) {
    TempDir tmp;
    const fs::path cd = tmp.Mkdir("holiday");
    const fs::path bin = tmp.Mkdir("usr/local/bin");
    const fs::path build = tmp.Mkdir("build/wizard");
    tmp.Mkdir("build/wizard/CMakeFiles");
    const fs::path locked = tmp.Mkdir("locked");
    fs::permissions(locked, fs::perms(0555));
    const fs::path working = tmp.Mkdir("work");

    struct Case {
        const char* what;
        fs::path programDir;
        bool standsInCdFolder;
    };
    const Case cases[] = {
        {"a copy in a CD folder", cd, true},
        {"the same, with a trailing separator", cd / "", true},
        {"an installation's bin directory", bin, false},
        {"a build's output directory", build, false},
        {"a directory the user may not write", locked, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.programDir == locked && ::geteuid() == 0)
            continue;  // root writes it: the run as an ordinary user checks it
        EXPECT_EQ(platform::StandsInCdFolder(c.programDir), c.standsInCdFolder);
        EXPECT_EQ(platform::DefaultCdFolder(c.programDir, working),
                  c.standsInCdFolder ? c.programDir : working);
    }
}

}  // namespace
