// A folder from someone else: a crafted journal is not acted on and harms
// nothing inside or around the folder; a folder moved or copied after a
// kill is completed in itself, the original left alone.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "child_process.h"
#include "platform/commit_journal.h"
#include "platform/file_calls.h"
#include "platform/host_file_system.h"
#include "platform/temporary_files.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace platform_test;
using ::testing::HasSubstr;

// Everything under `root`, links not followed: each file with its content,
// each link with what it names.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        // Paths are kept relative to `root`, so a name found here can be put behind another
        // prefix, as the moved folder test does with "moved/" + name.
        const std::string at = it->path().lexically_relative(root);
        // The link test comes first because is_directory() follows links: cd/sub would otherwise
        // be entered as "folder", and a change of what it names would not show.
        if (it->is_symlink())
            out[at] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            out[at] = "folder";
        else
            out[at] = ReadAll(it->path());
    }
    return out;
}

// Size and checksum are measured from the real file, so the entry agrees with its content and a
// refusal has to come from the names. A failed measurement is noted with EXPECT, since ASSERT
// cannot be used in a function that returns a value.
platform::JournalEntry Entry(const fs::path& content, std::string temporary, std::string target,
                             std::string aside) {
    platform::JournalEntry e{std::move(temporary), std::move(target), std::move(aside), 0, 0};
    const platform::Descriptor file(::open(content.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_EQ(platform::MeasureContent(file.get(), e.size, e.checksum), 0);
    return e;
}

// A CD folder as a sender made it, with a hidden file of the program's
// naming holding the sender's content, and the author's files around it.
struct Scene {
    // Members are built in the order they stand, and those below use `tmp` or `program`, so they
    // must not be reordered. The victim lies under C: but outside the folder that is D:.
    TempDir tmp;
    fs::path program = tmp.Mkdir("cd");
    platform::DriveTable table{{{'C', tmp.path()}, {'D', program}}, 'D', program};
    fs::path victim = tmp.Write("victims/victim.txt", "the author's own file");
    std::string planted = ".plinthar-00000000000000aa.tmp";

    Scene() {
        tmp.Write("cd/plinthr.ini", "menu");
        tmp.Write("cd/plinmore.ini", "sub-menu");
        tmp.Write("cd/" + planted, "the sender's content");
        // With this link the relative name "sub/victim.txt" reaches the victim without any "..",
        // so a check for ways up alone would let it through.
        fs::create_directory_symlink(tmp.path() / "victims", program / "sub");
    }
    // A journal of entries, in the journal's own form.
    void Journal(const std::vector<platform::JournalEntry>& entries) const {
        // ASSERT leaves only this function, not the test that called it; the case then runs on and
        // its own expectations have to report the failure.
        const platform::Descriptor folder = platform::OpenFolder(program);
        ASSERT_EQ(platform::WriteJournal(program, folder.get(), entries), 0);
    }
    platform::JournalEntry Planted(std::string target, std::string aside = {}) const {
        return Entry(program / planted, planted, std::move(target), std::move(aside));
    }
};

// Each case goes through three steps on one folder: the start refuses the journal, a writer
// refuses it too, and once the journal is set aside the same write succeeds. The tree is compared
// after both refusals, over the whole temporary directory, so harm outside D: shows as well.
TEST(HostileJournal, IsNotActedOnAndCanBeSetAside) {
    struct Case {
        const char* what;
        // Run on a new Scene for each case, so that no journal or set-aside file of an earlier
        // case is present.
        std::function<void(Scene&)> craft;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"an absolute path", [](Scene& s) { s.Journal({s.Planted(s.victim.string())}); },
         "not a plain file name"},
        {"a way up", [](Scene& s) { s.Journal({s.Planted("../victims/victim.txt")}); },
         "not a plain file name"},
        {"a path through a link to a sub-folder",
         [](Scene& s) { s.Journal({s.Planted("sub/victim.txt")}); }, "not a plain file name"},
        {"a name holding a newline",
         [](Scene& s) {
             // The file really exists under this name, so the refusal is owed to the name and not
             // to a missing target. The message shows the newline as "?", which keeps the error on
             // one line.
             s.tmp.Write("cd/menu\nname.ini", "kept");
             s.Journal({s.Planted("menu\nname.ini")});
         },
         "\"menu?name.ini\", which is not a plain file name"},
        {"the sub-menu file as an old file's second name",
         [](Scene& s) { s.Journal({s.Planted("plinthr.ini", "plinmore.ini")}); },
         "names \"plinmore.ini\" as one of the program's hidden files"},
        {"the sub-menu file as a new content",
         [](Scene& s) {
             // Entry is called directly because the content here is the sub-menu file, not the
             // planted one. Its size and checksum are true, so only the rule on hidden names
             // stands between this journal and the loss of plinmore.ini under its own name.
             s.Journal({Entry(s.program / "plinmore.ini", "plinmore.ini", "plinthr.ini", {})});
         },
         "names \"plinmore.ini\" as one of the program's hidden files"},
        {"a folder as a target, which would stop every Finish half way",
         [](Scene& s) {
             // A file inside makes the folder a real, filled one. A rename of a regular file onto
             // a directory fails, so the entry has to be turned down before the first name is
             // changed.
             s.tmp.Write("cd/art/keep.bmp", "kept");
             s.Journal({s.Planted("art")});
         },
         "\"art\", which is not a regular file"},
        {"one name twice", [](Scene& s) { s.Journal({s.Planted("plinthr.ini", s.planted)}); },
         "a second time"},
        {"a journal cut short",
         [](Scene& s) {
             // A whole, valid journal is written first and then put back without its last six
             // bytes: the beginning still reads well, and only the end gives the damage away.
             s.Journal({s.Planted("plinthr.ini")});
             const std::string whole = ReadAll(s.program / platform::kJournalName);
             s.tmp.Write("cd/" + std::string(platform::kJournalName),
                         whole.substr(0, whole.size() - 6));
         },
         "damaged"},
        {"another version's journal",
         [](Scene& s) {
             using namespace std::string_literals;
             // The s suffix keeps the zero bytes, at which a plain C string would end. An octal
             // escape takes up to three digits, so "1\0002\0" is read as 1, zero byte, 2, zero
             // byte. The two zero bytes after the victim's path leave one field empty.
             s.tmp.Write("cd/" + std::string(platform::kJournalName),
                         "plinthar commit journal 1\n"s + (s.program / s.planted).string() + '\0' +
                             s.victim.string() + '\0' + '\0' + "1\0002\0end\0"s);
         },
         "another version"},
        {"a link in the journal's place",
         [](Scene& s) { fs::create_symlink(s.victim, s.program / platform::kJournalName); },
         "symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        c.craft(s);
        // Taken after the crafting, so the journal itself is among the things that must stay as
        // they are.
        const auto before = Tree(s.tmp.path());

        platform::HostFileSystem start(s.table);
        const auto found = start.FinishInterruptedChanges("D:\\");
        // The offer made here is what the later call of SetJournalAside relies on.
        EXPECT_TRUE(found.canSetAside);
        EXPECT_THAT(found.result.error,
                    HasSubstr("\"D:\\\" holds the file \".plinthar-commit.journal\""));
        EXPECT_THAT(found.result.error, HasSubstr(c.reason));
        EXPECT_THAT(found.result.error, HasSubstr("nothing in the directory was changed"));
        EXPECT_EQ(Tree(s.tmp.path()), before);

        // Every writer refuses in the same words, and changes nothing either.
        platform::HostFileSystem writer(s.table);
        // This second object has never called FinishInterruptedChanges, so it has to find the
        // journal in the folder by itself.
        const auto refused = writer.ReplaceFile("D:\\", "plinthr.ini", "new menu");
        EXPECT_FALSE(refused.ok);
        EXPECT_THAT(refused.error, HasSubstr(c.reason));
        EXPECT_THAT(refused.error, HasSubstr("set the file aside"));
        EXPECT_EQ(Tree(s.tmp.path()), before);

        std::string keptAs;
        // The name comes back in its D: form, and ends in 1 since nothing was set aside in this
        // new folder before. The write after it goes through the writer that was refused above: a
        // refusal must not outlast the journal.
        ASSERT_TRUE(start.SetJournalAside("D:\\", keptAs).ok);
        EXPECT_EQ(keptAs, "D:\\plinthar-commit-journal-set-aside-1.txt");
        const auto written = writer.ReplaceFile("D:\\", "plinthr.ini", "new menu");
        EXPECT_TRUE(written.ok) << written.error;
        EXPECT_EQ(ReadAll(s.program / "plinthr.ini"), "new menu");
        EXPECT_EQ(ReadAll(s.program / "plinmore.ini"), "sub-menu");
        EXPECT_EQ(ReadAll(s.victim), "the author's own file");
        // The whole listing is compared, not just the victim's content, so a file newly made
        // through the link would show too.
        EXPECT_EQ(Tree(s.tmp.path() / "victims"),
                  (std::map<std::string, std::string>{{"victim.txt", "the author's own file"}}));
    }
}

// Differs from the 0 and 1 the child exits with on its own, so the parent can tell a planned stop
// from a failed copy or commit.
constexpr int kStopped = 77;

// Stops the run before the n-th name change of its commit.
struct StopAt : platform::FileCalls {
    // The count starts at 1 with the first call, so the default 0 never stops. With 3, two name
    // changes are made and the run ends before the third.
    int stopAt = 0;
    int calls = 0;
    void Step() {
        // _exit runs no destructors, so nothing gets the chance to tidy the folder, just as in a
        // kill.
        if (++calls == stopAt) ::_exit(kStopped);
    }
    int Link(int dir, const char* existing, const char* name) override {
        Step();
        return FileCalls::Link(dir, existing, name);
    }
    int Rename(int dir, const char* from, const char* to) override {
        Step();
        return FileCalls::Rename(dir, from, to);
    }
};

// The names a reader sees, with their contents; nothing of the program's.
std::map<std::string, std::string> Visible(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const std::string& name : Entries(dir)) out[name] = ReadAll(dir / name);
    return out;
}

// A Finish of eight files over six old ones, killed before each of its name
// changes; the folder then moved or copied, and started in where it went:
// whole new there, or whole old when a new content was damaged in the copy,
// and the original folder left exactly as the kill left it.
TEST(MovedFolder, AKilledCommitIsCompletedWhereItIsFound) {
    std::map<std::string, std::string> oldFiles, newFiles;
    for (int k = 0; k < 8; ++k) {
        const std::string name = "button" + std::to_string(k) + ".bmp";
        if (k < 6) oldFiles[name] = "old " + std::to_string(k);
        // Lengths run from 5 bytes for button0 to 705 for button7, so contents put under each
        // other's names could not pass. Buttons 6 and 7 have no old file and must be absent when
        // the old state is restored.
        newFiles[name] =
            "new " + std::to_string(k) + std::string(static_cast<std::size_t>(k) * 100, 'x');
    }
    struct Case {
        const char* what;
        const char* command;  // run in the scene's directory
        bool damage;          // a pending new content changed in the copy
    };
    for (const Case& c :
         {Case{"moved", "mv cd moved", false}, Case{"copied", "cp -a cd moved", false},
          Case{"copied, a new content damaged", "cp -a cd moved", true}}) {
        int stops = 0, damagedStops = 0;
        // The loop has no fixed end: it stops when a child gets through its commit without
        // reaching the stop, which happens at the 15th round if there are 14 name changes.
        for (int stop = 1;; ++stop) {
            SCOPED_TRACE(testing::Message() << c.what << ", stop before name change " << stop);
            TempDir tmp;
            const fs::path program = tmp.Mkdir("cd");
            for (const auto& [name, content] : oldFiles) tmp.Write("cd/" + name, content);
            for (const auto& [name, content] : newFiles) tmp.Write("src/" + name, content);
            const platform::DriveTable table({{'C', tmp.path()}, {'D', program}}, 'D', program);
            const Child child([&](auto) {
                StopAt calls;
                calls.stopAt = stop;
                // Inside this lambda `fs` is the file system object and hides the namespace alias
                // of the same name.
                platform::HostFileSystem fs(table, calls);
                fs.BeginChanges();
                for (const auto& [name, content] : newFiles)
                    if (!fs.CopyFile("C:\\src\\" + name, "D:\\" + name).ok) ::_exit(1);
                ::_exit(fs.CommitChanges().ok ? 0 : 1);
            });
            const int status = child.ExitStatus();
            if (status == 0) break;
            ASSERT_EQ(status, kStopped);
            ++stops;
            const fs::path moved = tmp.path() / "moved";
            ASSERT_EQ(std::system(("cd '" + tmp.path().string() + "' && " + c.command).c_str()), 0);
            // Recorded after the move or copy and before the new start, so any later difference is
            // the start's doing. After a move there is no original, and the map stays empty.
            std::map<std::string, std::string> original;
            if (fs::exists(program)) original = Tree(program);
            bool damaged = false;
            if (c.damage) {
                // The rfind from position 0 is a test for a beginning: temporary files that hold
                // old contents are passed over, and the first pending new one is changed, "new 3"
                // becoming "nEw 3". One is enough, as the whole commit must then go back.
                for (const auto& [name, content] : Tree(moved)) {
                    if (!platform::IsTemporaryFileName(name) || content.rfind("new ", 0) != 0)
                        continue;
                    // One letter changed, the size kept: only the checksum tells.
                    std::string changed = content;
                    changed[1] = 'E';
                    tmp.Write("moved/" + name, changed);
                    damaged = true;
                    ++damagedStops;
                    break;
                }
            }

            // D: now stands for the folder where it was found, while C: is unchanged; the
            // interrupted commit has to be completed from what lies in that folder.
            const platform::DriveTable there({{'C', tmp.path()}, {'D', moved}}, 'D', moved);
            platform::HostFileSystem start(there);
            const auto found = start.FinishInterruptedChanges("D:\\");
            EXPECT_TRUE(found.result.ok) << found.result.error;
            // Going back to the old files counts as success too, so the result is expected to be
            // ok in both outcomes.
            EXPECT_EQ(Visible(moved), damaged ? oldFiles : newFiles);
            if (fs::exists(program)) {
                EXPECT_EQ(Tree(program), original) << "the original folder was not touched";
            }
        }
        EXPECT_EQ(stops, 14) << "every name change was a stop (six links, eight renames)";
        if (c.damage) {
            EXPECT_EQ(damagedStops, 14) << "a new content was still pending at each stop";
        }
    }
}

}  // namespace
