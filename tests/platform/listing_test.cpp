#include "platform/listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iterator>
#include <random>
#include <set>
#include <utility>

#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::DriveTable;
using platform_test::TempDir;

TEST(MatchesPattern, IgnoresLetterCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"back.bmp", "*.bmp", true},
        {"BACK.BMP", "*.bmp", true},
        {"back.bmp.txt", "*.bmp", false},
        {"back.bm", "*.bmp", false},
        {".bmp", "*.bmp", true},
        {"bmp", "*.bmp", false},
        {"a.bmp.bmp", "*.bmp", true},
        {"a.BMPX", "*.bmp", false},
        {"plinthr.ini", "PLIN*.INI", true},
        {"PLIN.INI", "plin*.ini", true},
        {"plinthr.ini.bak", "PLIN*.INI", false},
        {"xplin.ini", "PLIN*.INI", false},
        {"pla.ini", "PLIN*.INI", false},
        {"a.b", "?.?", true},
        {"ab.b", "?.?", false},
        {"\xC3\xA9.bmp", "?.bmp", true},  // "?" is one character, not one byte
        {"\xC3\x89T\xC3\x89.BMP", "\xC3\xA9t\xC3\xA9.bmp", true},  // "ÉTÉ" against "été"
        {"ete.bmp", "\xC3\xA9t\xC3\xA9.bmp", false},
        {"\xC3\xA9t\xC3\xA9.bmp", "ete.bmp", false},
        {"\xC3\xA9t\xC3\xA9.bmp", "??t?.bmp", false},
        {"\xC3\xA9t\xC3\xA9.BMP", "?T?.bmp", true},
        {"readme", "*.*", true},
        {"anything", "", true},
        {"a.dib", "*.bmp;*.dib", true},
        {"a.ico", "*.bmp;*.dib", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*c", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::MatchesPattern(c.name, c.pattern), c.matches)
            << c.name << " ~ " << c.pattern;
    }
}

class ListingTest : public ::testing::Test {
  protected:
    TempDir tmp;
    DriveTable table{{{'C', tmp.path()}, {'E', tmp.path() / "absent"}}, 'C', tmp.path()};
};

TEST_F(ListingTest, SortsRegardlessOfCaseWithTiesByExactName) {
    for (const char* name : {"b.bmp", "A.bmp", "a.bmp", "C.BMP", "c.txt", "B.bmp"}) {
        tmp.Write(name, "x");
    }
    tmp.Mkdir("zeta");
    tmp.Mkdir("Alpha");
    tmp.Mkdir("beta");
    const std::vector<std::string> files = {"A.bmp", "a.bmp", "B.bmp", "b.bmp", "C.BMP"};
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "*.bmp").strings(), files);
    const std::vector<std::string> dirs = {"Alpha", "beta", "zeta"};
    EXPECT_EQ(platform::ListDirectories(table, "C:\\").strings(), dirs);
    const std::vector<std::string> all = {"A.bmp", "a.bmp", "B.bmp", "b.bmp", "C.BMP", "c.txt"};
    EXPECT_EQ(platform::ListFiles(table, "C:", "").strings(), all);
}

// Names that agree well past their first bytes, in either case, are ordered
// by the rest of their folded names, ties by exact name.
TEST_F(ListingTest, SortsNamesThatShareALongStart) {
    for (const char* name : {"pictures.bmp", "Picture_2.bmp", "picture_10.bmp", "picture_1.bmp",
                             "PICTURE_1.bmp", "picture.bmp"})
        tmp.Write(name, "x");
    const std::vector<std::string> files = {"picture.bmp",    "PICTURE_1.bmp", "picture_1.bmp",
                                            "picture_10.bmp", "Picture_2.bmp", "pictures.bmp"};
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "*.bmp").strings(), files);
    const platform::ListingScope scope;
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "*.bmp").strings(), files);
}

// A folder large enough to be sorted a byte at a time, with names that run
// together for many bytes, tie on their first eight after the shared start,
// differ only in case, or end early, comes out as a plain comparison of the
// folded names would order it, in the prefetch's filtered list too.
TEST_F(ListingTest, SortsALargeFolderAsTheFoldedNamesCompare) {
    std::mt19937 random(7);
    const std::string letters = "aAbB0_.zZ";
    std::set<std::string> names;
    while (names.size() < 3000) {
        std::string name = random() % 2 ? "shot" : "SHOT";
        for (std::size_t i = 0, n = random() % 14; i < n; ++i)
            name += letters[random() % letters.size()];
        if (name.back() == '.') continue;
        names.insert(name + (random() % 4 ? ".bmp" : ".txt"));
    }
    for (const std::string& name : names) tmp.Write(name, "");
    const auto folded = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::vector<std::string> all(names.begin(), names.end());
    std::sort(all.begin(), all.end(), [&](const std::string& a, const std::string& b) {
        return std::pair(folded(a), a) < std::pair(folded(b), b);
    });
    std::vector<std::string> bitmaps;
    std::copy_if(all.begin(), all.end(), std::back_inserter(bitmaps),
                 [&](const std::string& name) { return folded(name).ends_with(".bmp"); });
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "").strings(), all);
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "*.bmp").strings(), bitmaps);
    // A read ahead is taken only of a folder quiet for some seconds, and its
    // filtered list is made as the names are read: the clock stands 3.1 s on.
    struct ClockAhead {
        ClockAhead() {
            platform::SetListingClock(
                [] { return std::chrono::system_clock::now() + std::chrono::milliseconds(3100); });
        }
        ~ClockAhead() { platform::SetListingClock({}); }
    } ahead;
    platform::PrefetchDirectory(tmp.path(), "*.bmp");
    const platform::ListingScope scope;
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "*.bmp").strings(), bitmaps);
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "").strings(), all);
}

TEST_F(ListingTest, SortsLettersBeyondAsciiByTheirFoldedCharacters) {
    // "École", "école", "ábc", "Ω" and two ASCII names: the accented letters
    // come after "z", capital and small fold together, ties by exact name.
    for (const char* name : {"\xCE\xA9.bmp", "\xC3\xA9\x63ole.bmp", "Zebra.bmp",
                             "\xC3\x89\x63ole.bmp", "abc.bmp", "\xC3\xA1\x62\x63.bmp"}) {
        tmp.Write(name, "x");
    }
    const std::vector<std::string> files = {"abc.bmp",
                                            "Zebra.bmp",
                                            "\xC3\xA1\x62\x63.bmp",
                                            "\xC3\x89\x63ole.bmp",
                                            "\xC3\xA9\x63ole.bmp",
                                            "\xCE\xA9.bmp"};
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "*.BMP").strings(), files);
    const std::vector<std::string> accented = {"\xC3\x89\x63ole.bmp", "\xC3\xA9\x63ole.bmp"};
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "\xC3\x89*").strings(), accented);
}

TEST_F(ListingTest, LeavesOutHiddenAndInexpressibleNames) {
    tmp.Write("shown.bmp", "x");
    tmp.Write(".hidden.bmp", "x");
    tmp.Write("back\\slash.bmp", "x");
    tmp.Mkdir(".git");
    tmp.Mkdir("dir\\name");
    tmp.Mkdir("sub");
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "*.bmp").strings(),
              std::vector<std::string>{"shown.bmp"});
    EXPECT_EQ(platform::ListDirectories(table, "C:\\").strings(), std::vector<std::string>{"sub"});
}

TEST_F(ListingTest, FollowsLinksAndSkipsBrokenOnes) {
    tmp.Mkdir("real");
    tmp.Write("real/pic.bmp", "x");
    fs::create_directory_symlink(tmp.path() / "real", tmp.path() / "linked");
    fs::create_symlink(tmp.path() / "real" / "pic.bmp", tmp.path() / "alias.bmp");
    fs::create_symlink(tmp.path() / "gone.bmp", tmp.path() / "broken.bmp");
    EXPECT_EQ(platform::ListDirectories(table, "C:\\").strings(),
              (std::vector<std::string>{"linked", "real"}));
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "*.bmp").strings(),
              std::vector<std::string>{"alias.bmp"});
    EXPECT_EQ(platform::ListFiles(table, "C:\\linked", "*.bmp").strings(),
              std::vector<std::string>{"pic.bmp"});
}

TEST_F(ListingTest, UnreadableDirectoryListsNothing) {
    EXPECT_TRUE(platform::ListFiles(table, "E:\\", "").strings().empty());
    EXPECT_TRUE(platform::ListDirectories(table, "C:\\missing").strings().empty());
    EXPECT_TRUE(platform::ListDirectories(table, "Q:\\").strings().empty());
}

// Inside a scope every listing of a directory comes from one read of it, and
// gives what separate reads give.
TEST_F(ListingTest, ScopeReadsADirectoryOnceForEveryListing) {
    for (const char* name : {"b.bmp", "A.BMP", "c.txt", ".hidden.bmp", "PLINTHR.INI", "x.ini"})
        tmp.Write(name, "x");
    tmp.Mkdir("Sub");
    tmp.Mkdir("art");
    tmp.Write("art/in.bmp", "x");
    fs::create_symlink(tmp.path() / "art", tmp.path() / "linked");
    fs::create_symlink(tmp.path() / "gone.bmp", tmp.path() / "broken.bmp");

    const std::vector<std::string> patterns = {"*.bmp", "",      "PLIN*.INI", "*.bmp;*.ini",
                                               "*.*",   "?.bmp", "none"};
    std::vector<std::vector<std::string>> apart;
    apart.reserve(patterns.size());
    for (const auto& p : patterns) apart.push_back(platform::ListFiles(table, "C:\\", p).strings());
    const auto dirsApart = platform::ListDirectories(table, "C:\\").strings();
    const auto artApart = platform::ListFiles(table, "C:\\art", "*.bmp").strings();
    {
        const platform::ListingScope scope;
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            SCOPED_TRACE(patterns[i]);
            EXPECT_EQ(platform::ListFiles(table, "C:\\", patterns[i]).strings(), apart[i]);
        }
        EXPECT_EQ(platform::ListDirectories(table, "C:\\").strings(), dirsApart);
        EXPECT_EQ(platform::ListFiles(table, "C:\\art", "*.bmp").strings(), artApart);
        EXPECT_TRUE(platform::ListFiles(table, "E:\\", "").strings().empty());

        // A file made meanwhile is not seen: the scope's contract is that
        // nothing changes the directory while it lives.
        tmp.Write("new.bmp", "x");
        const platform::ListingScope inner;  // adds nothing
        EXPECT_EQ(platform::ListFiles(table, "C:\\", "*.bmp").strings(), apart[0]);
    }
    // Afterwards the disk is read again.
    std::vector<std::string> now = apart[0];
    now.push_back("new.bmp");
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "*.bmp").strings(), now);
}

TEST(NameBlock, CopiesAndPicksShareTheBytesUntilEitherIsChanged) {
    platform::NameBlock a;
    for (const char* name : {"one", "two", "three"}) a.push_back(name);
    platform::NameBlock copy = a;
    const platform::NameBlock picked = a.pick({true, false, true});
    EXPECT_TRUE(copy.sharesBlockWith(a));
    EXPECT_TRUE(picked.sharesBlockWith(a));
    EXPECT_EQ(picked.strings(), (std::vector<std::string>{"one", "three"}));
    copy.push_back("four");
    EXPECT_FALSE(copy.sharesBlockWith(a));
    EXPECT_EQ(copy.strings(), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(a.strings(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(picked.strings(), (std::vector<std::string>{"one", "three"}));
}

// A pick lists the names whose flag is set, in order, in the block's own
// bytes, whether it leaves out few rows (a folder of bitmaps and a program)
// or many; it can be picked from and added to, and a change to the block it
// came from leaves it as it was.
TEST(NameBlock, PicksKeepTheirNamesWhateverTheyLeaveOut) {
    struct Case {
        const char* what;
        std::vector<std::size_t> leftOut;
    };
    const Case cases[] = {
        {"none", {}},
        {"the first", {0}},
        {"the last", {9}},
        {"two apart", {2, 6}},
        {"a run", {3, 4, 5}},
        {"most", {0, 1, 2, 3, 4, 6, 7, 8}},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        platform::NameBlock all;
        std::vector<std::string> names, kept;
        std::vector<bool> keep;
        for (int i = 0; i < 10; ++i) {
            names.push_back("name" + std::to_string(i));
            all.push_back(names.back());
            keep.push_back(std::find(c.leftOut.begin(), c.leftOut.end(), i) == c.leftOut.end());
            if (keep.back()) kept.push_back(names.back());
        }
        platform::NameBlock picked = all.pick(keep);
        EXPECT_EQ(picked.strings(), kept) << c.what;
        EXPECT_TRUE(picked.sharesBlockWith(all)) << c.what;
        const long expected = kept.empty() ? -1 : 0;
        EXPECT_EQ(picked.firstWhere([&](const char* n) { return !kept.empty() && kept[0] == n; }),
                  expected)
            << c.what;
        // Every other row of the pick, picked again.
        std::vector<bool> alternate;
        std::vector<std::string> again;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            alternate.push_back(i % 2 == 0);
            if (i % 2 == 0) again.push_back(kept[i]);
        }
        EXPECT_EQ(picked.pick(alternate).strings(), again) << c.what;
        all.push_back("added");
        EXPECT_EQ(picked.strings(), kept) << c.what;
        picked.push_back("mine");
        kept.push_back("mine");
        EXPECT_EQ(picked.strings(), kept) << c.what;
        EXPECT_EQ(all.size(), 11u) << c.what;
    }
}

// The first row that a test accepts is the first in list order, however the
// names lie in the block, whether a long list is read in its bytes' order or
// row by row, and a name of the block that the list does not hold never
// counts.
TEST(NameBlock, FirstWhereFindsTheFirstRowInListOrder) {
    const auto block = [](std::size_t count, const std::set<std::size_t>& marked) {
        std::string bytes;
        std::vector<std::uint32_t> starts;
        for (std::size_t i = 0; i < count; ++i) {
            starts.push_back(static_cast<std::uint32_t>(bytes.size()));
            bytes += (marked.count(i) ? "x" : "n") + std::to_string(i);
            bytes += '\0';
        }
        std::reverse(starts.begin(), starts.end());  // the list runs against the bytes
        return platform::NameBlock::Adopt(std::move(bytes), std::move(starts));
    };
    const auto marked = [](const char* name) { return name[0] == 'x'; };
    struct Case {
        std::size_t count;
        std::set<std::size_t> marked;  // by place in the bytes
        long row;
    };
    std::set<std::size_t> many;
    for (std::size_t i = 100; i < 300; ++i) many.insert(i);
    const Case cases[] = {
        {10, {2, 7}, 2},         // short: row by row
        {5000, {}, -1},          //
        {5000, {3, 4000}, 999},  // long: in the bytes' order, the list's first
        {5000, many, 4700},      // many found: row by row after all
    };
    for (const Case& c : cases) {
        const platform::NameBlock names = block(c.count, c.marked);
        EXPECT_EQ(names.firstWhere(marked), c.row) << c.count << " names";
    }
    // Rows picked from the long block: the marked name left out is passed over.
    const platform::NameBlock all = block(5000, {3, 4000});
    std::vector<bool> keep(5000, true);
    keep[999] = false;
    EXPECT_EQ(all.pick(keep).firstWhere(marked), 4995);
}

// In a scope a pattern is filtered once however many lists ask for it, and
// the list holds the read's own names: a folder of bitmaps is held once, not
// once a list, whether every file matches or not.
TEST_F(ListingTest, ScopeFiltersAPatternOnceAndListsItFromTheReadsOwnNames) {
    tmp.Write("b.bmp", "x");
    tmp.Write("A.BMP", "x");
    tmp.Write("c.txt", "x");
    const platform::ListingScope scope;
    const platform::NameBlock all = platform::ListFiles(table, "C:\\", "");
    const platform::NameBlock bitmaps = platform::ListFiles(table, "C:\\", "*.bmp");
    EXPECT_TRUE(bitmaps.sharesBlockWith(all));
    EXPECT_TRUE(platform::ListFiles(table, "C:\\", "*.bmp").sharesBlockWith(bitmaps));
    EXPECT_EQ(bitmaps.strings(), (std::vector<std::string>{"A.BMP", "b.bmp"}));
    EXPECT_EQ(all.strings(), (std::vector<std::string>{"A.BMP", "b.bmp", "c.txt"}));
}

// A read started ahead serves the listing of its own directory only, and
// only while the directory has not changed since.
TEST_F(ListingTest, APrefetchedReadServesOnlyItsDirectoryUnchanged) {
    using Names = std::vector<std::string>;
    tmp.Mkdir("art");
    tmp.Write("art/in.bmp", "x");
    tmp.Write("a.bmp", "x");
    const auto age = [&](const fs::path& dir) {
        const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), old, 0), 0);
    };
    const auto listed = [&](const char* dir) {
        const platform::ListingScope scope;
        return platform::ListFiles(table, dir, "*.bmp").strings();
    };
    age(tmp.path());
    age(tmp.path() / "art");
    platform::PrefetchDirectory(tmp.path() / "art");
    EXPECT_EQ(listed("C:\\"), Names{"a.bmp"});
    EXPECT_EQ(listed("C:\\art"), Names{"in.bmp"});

    platform::PrefetchDirectory(tmp.path());
    tmp.Write("b.bmp", "x");
    EXPECT_EQ(listed("C:\\"), (Names{"a.bmp", "b.bmp"}));
}

// A read ahead that picks one pattern's files serves that pattern, and any
// other listing of the read as well.
TEST_F(ListingTest, APrefetchWithAPatternServesEveryListingOfItsRead) {
    using Names = std::vector<std::string>;
    for (const char* name : {"b.bmp", "A.BMP", "notes.txt"}) tmp.Write(name, "x");
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, tmp.path().c_str(), old, 0), 0);
    platform::PrefetchDirectory(tmp.path(), "*.bmp");
    const platform::ListingScope scope;
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "*.bmp").strings(), (Names{"A.BMP", "b.bmp"}));
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "*.txt").strings(), Names{"notes.txt"});
    EXPECT_EQ(platform::ListFiles(table, "C:\\", "").strings(),
              (Names{"A.BMP", "b.bmp", "notes.txt"}));
}

// A whole read of a directory whose last change lies well in the past is
// kept for later scopes; any change of its entries since shows all the same:
// added, removed, renamed, the type behind a name, and a change right after
// a read, in the same tick of the file system's clock.
TEST_F(ListingTest, LaterScopesSeeEveryChangeOfAKeptRead) {
    tmp.Write("a.bmp", "x");
    tmp.Write("b.bmp", "x");
    const auto listed = [&] {
        const platform::ListingScope scope;
        return std::make_pair(platform::ListFiles(table, "C:\\", "").strings(),
                              platform::ListDirectories(table, "C:\\").strings());
    };
    // Times well in the past, so the read is kept.
    const auto age = [&] {
        const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, tmp.path().c_str(), old, 0), 0);
    };
    using Names = std::vector<std::string>;
    age();
    EXPECT_EQ(listed().first, (Names{"a.bmp", "b.bmp"}));
    EXPECT_EQ(listed().first, (Names{"a.bmp", "b.bmp"}));  // from the kept read

    tmp.Write("c.bmp", "x");
    EXPECT_EQ(listed().first, (Names{"a.bmp", "b.bmp", "c.bmp"}));
    age();
    EXPECT_EQ(listed().first, (Names{"a.bmp", "b.bmp", "c.bmp"}));
    fs::rename(tmp.path() / "a.bmp", tmp.path() / "z.bmp");
    EXPECT_EQ(listed().first, (Names{"b.bmp", "c.bmp", "z.bmp"}));
    age();
    listed();
    fs::remove(tmp.path() / "b.bmp");
    fs::create_directory(tmp.path() / "b.bmp");
    EXPECT_EQ(listed(), std::make_pair(Names{"c.bmp", "z.bmp"}, Names{"b.bmp"}));
    // Changed at once after a read, in the same second: not kept, read again.
    listed();
    fs::remove(tmp.path() / "c.bmp");
    EXPECT_EQ(listed().first, (Names{"z.bmp"}));
}

}  // namespace
