// A commit that survives a kill at any of its renames, a file system without
// hard links, and a sticky folder: through the seam of the system calls.

#include "platform/commit_journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "child_process.h"
#include "host_fixture.h"
#include "platform/file_calls.h"
#include "platform/host_file_system.h"
#include "platform/temporary_files.h"

namespace {

namespace fs = std::filesystem;
using namespace platform_test;
using ::testing::HasSubstr;

constexpr int kStopped = 77;  // the exit status of a run stopped mid-commit

// The system's calls, with a file system that has no hard links (link()
// fails as on FAT), a stop or a failure before the n-th call that changes a
// name, a disk that fails to remove the program's hidden files or to sync a
// folder once a name changed, and another effective user.
struct ScriptedCalls : platform::FileCalls {
    bool noLinks = false;
    int stopAt = 0;  // _exit before this call (1 onwards); 0 never
    int failAt = 0;  // EIO at this call instead of making it
    bool failHiddenUnlinks = false;
    bool stopAtHiddenUnlink = false;  // _exit at the first removal of a hidden file
    bool failSyncOnceRenamed = false;
    uid_t user = 0;  // 0: the real one
    int calls = 0;
    int links = 0;  // links attempted

    int Step() {
        ++calls;
        if (calls == stopAt) ::_exit(kStopped);
        return calls == failAt ? EIO : 0;
    }
    int Link(int dir, const char* existing, const char* name) override {
        ++links;
        if (const int err = Step()) return err;
        return noLinks ? EPERM : FileCalls::Link(dir, existing, name);
    }
    int Rename(int dir, const char* from, const char* to) override {
        if (const int err = Step()) return err;
        return FileCalls::Rename(dir, from, to);
    }
    int RenameNoReplace(int dir, const char* from, const char* to) override {
        if (const int err = Step()) return err;
        return FileCalls::RenameNoReplace(dir, from, to);
    }
    int Unlink(int dir, const char* name) override {
        const bool hidden = platform::IsTemporaryFileName(name);
        if (hidden && stopAtHiddenUnlink) ::_exit(kStopped);
        if (hidden && failHiddenUnlinks) return EIO;
        return FileCalls::Unlink(dir, name);
    }
    int SyncDirectory(int dir) override {
        if (failSyncOnceRenamed && calls > 0) return EIO;
        return FileCalls::SyncDirectory(dir);
    }
    uid_t EffectiveUser() override { return user ? user : FileCalls::EffectiveUser(); }
};

class Commit : public HostFixture {
  protected:
    void SetUp() override {
        tmp.Write("src/back.bmp", "new back");
        tmp.Write("src/playu.bmp", "new play");
        tmp.Write("cd/back.bmp", "old back");
        tmp.Write("cd/plinthr.ini", "old menu");
    }

    // Two copies, one over an old file, and the menu over an old one.
    static model::FsResult Finish(platform::HostFileSystem& fs) {
        fs.BeginChanges();
        model::FsResult r = fs.CopyFile("C:\\src\\back.bmp", "D:\\back.bmp");
        if (r.ok) r = fs.CopyFile("C:\\src\\playu.bmp", "D:\\playu.bmp");
        if (r.ok) r = fs.ReplaceFile("D:\\", "plinthr.ini", "new menu");
        if (!r.ok) {
            fs.DiscardChanges();
            return r;
        }
        return fs.CommitChanges();
    }

    // What the program's directory holds, every hidden file included.
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> out;
        for (const std::string& name : Entries(program)) out[name] = ReadAll(program / name);
        return out;
    }

    const std::map<std::string, std::string> kOld{{"back.bmp", "old back"},
                                                  {"plinthr.ini", "old menu"}};
    const std::map<std::string, std::string> kNew{
        {"back.bmp", "new back"}, {"playu.bmp", "new play"}, {"plinthr.ini", "new menu"}};
};

// A run killed before any one of the commit's name changes: the next run
// (its start, or its first change) finds the journal and completes the
// commit; with one new content lost it puts the old files back instead.
TEST_F(Commit, AKillAtEveryRenameIsCompletedByTheNextRun) {
    struct Case {
        bool noLinks;
        bool loseLastContent;
        bool byNextChange;  // else by a start
    };
    for (const Case c :
         {Case{false, false, false}, Case{false, false, true}, Case{true, false, false},
          Case{true, false, true}, Case{false, true, false}, Case{true, true, true}}) {
        int positions = 0;
        for (int stop = 1;; ++stop) {
            SCOPED_TRACE(testing::Message()
                         << "no links " << c.noLinks << ", lost " << c.loseLastContent
                         << ", next change " << c.byNextChange << ", stop before call " << stop);
            tmp.Write("cd/back.bmp", "old back");
            tmp.Write("cd/plinthr.ini", "old menu");
            fs::remove(program / "playu.bmp");
            const Child child([&](auto) {
                ScriptedCalls calls;
                calls.noLinks = c.noLinks;
                calls.stopAt = stop;
                platform::HostFileSystem fs(table, calls);
                ::_exit(Finish(fs).ok ? 0 : 1);
            });
            const int status = child.ExitStatus();
            if (status == 0) break;  // past the last name change
            ASSERT_EQ(status, kStopped);
            ++positions;
            ASSERT_TRUE(fs::exists(program / platform::kJournalName));
            if (c.loseLastContent) {
                for (const auto& [name, content] : Contents())
                    if (content == "new menu") fs::remove(program / name);
            }

            platform::HostFileSystem next(table);
            if (c.byNextChange) {
                ASSERT_TRUE(next.ReplaceFile("D:\\", "notes.txt", "later").ok);
                fs::remove(program / "notes.txt");
            } else {
                ASSERT_TRUE(next.FinishInterruptedChanges("D:\\").result.ok);
            }
            EXPECT_EQ(Contents(), c.loseLastContent ? kOld : kNew);
        }
        EXPECT_EQ(positions, c.noLinks ? 7 : 5) << "every name change was a stop";
    }
}

// Once every name is in place, what the disk refuses (removing the old
// files' second names, syncing the folder) or a kill while the second names
// go changes nothing of the menu: it is told after the success, and the next
// start leaves nothing of the Finish in the folder.
TEST_F(Commit, WhatIsLeftAfterTheRenamesIsToldAndSweptByTheNextStart) {
    struct Case {
        const char* what;
        void (*script)(ScriptedCalls&);
        const char* told;  // in the success's note; empty for a kill
        bool leaves;       // hidden files of the Finish stay until the next start
    };
    for (const Case& c : {
             Case{"the second names cannot be removed",
                  [](ScriptedCalls& s) { s.failHiddenUnlinks = true; },
                  "could not all be removed from \"D:\\\" (Input/output error)", true},
             Case{"the folder cannot be synced",
                  [](ScriptedCalls& s) { s.failSyncOnceRenamed = true; },
                  "the directory \"D:\\\" could not be synced", false},
             Case{"killed as the second names go",
                  [](ScriptedCalls& s) { s.stopAtHiddenUnlink = true; }, "", true},
         }) {
        SCOPED_TRACE(c.what);
        tmp.Write("cd/back.bmp", "old back");
        tmp.Write("cd/plinthr.ini", "old menu");
        fs::remove(program / "playu.bmp");
        const Child child([&](auto tell) {
            ScriptedCalls calls;
            c.script(calls);
            platform::HostFileSystem fs(table, calls);
            const model::FsResult result = Finish(fs);
            tell(result.ok && result.note.find(c.told) != std::string::npos &&
                         result.note.find("Please check the disk") != std::string::npos
                     ? 'y'
                     : 'n');
            ::_exit(0);
        });
        EXPECT_EQ(child.ExitStatus(), *c.told ? 0 : kStopped);
        if (*c.told) {
            EXPECT_EQ(child.report, 'y') << "the fault is told after the success";
        }
        std::map<std::string, std::string> visible;
        for (const auto& [name, content] : Contents())
            if (name[0] != '.') visible[name] = content;
        EXPECT_EQ(visible, kNew);
        EXPECT_EQ(Contents() != kNew, c.leaves);

        platform::HostFileSystem next(table);
        EXPECT_TRUE(next.FinishInterruptedChanges("D:\\").result.ok);
        EXPECT_EQ(Contents(), kNew) << "no hidden file of the Finish stays";
    }
}

// A name change that fails puts back every file before it, whether the old
// files were kept by a link or, without hard links, renamed aside.
TEST_F(Commit, AFailedRenameAnywherePutsEverythingBack) {
    for (const bool noLinks : {false, true}) {
        for (int fail = 1; fail <= (noLinks ? 7 : 5); ++fail) {
            SCOPED_TRACE(testing::Message() << "no links " << noLinks << ", fail at " << fail);
            tmp.Write("cd/back.bmp", "old back");
            tmp.Write("cd/plinthr.ini", "old menu");
            fs::remove(program / "playu.bmp");
            ScriptedCalls calls;
            calls.noLinks = noLinks;
            calls.failAt = fail;
            platform::HostFileSystem fs(table, calls);
            const auto result = Finish(fs);
            EXPECT_FALSE(result.ok);
            EXPECT_THAT(result.error, HasSubstr("Input/output error"));
            EXPECT_EQ(Contents(), kOld);
        }
    }
    ScriptedCalls calls;
    calls.noLinks = true;
    platform::HostFileSystem fs(table, calls);
    ASSERT_TRUE(Finish(fs).ok);
    EXPECT_EQ(Contents(), kNew) << "without hard links the commit still succeeds";
}

// In a sticky folder a file of another user cannot be replaced by a rename:
// refused before any link is made, at the change or at the commit.
TEST_F(Commit, AStickyFolderRefusesAnotherUsersFileBeforeAnyLink) {
    constexpr uid_t kAuthor = 4242, kOther = 4343;
    struct Case {
        const char* what;
        uid_t fileOwner, folderOwner;
        mode_t folderMode;
        bool refused;
    };
    for (const Case& c : {Case{"another user's file", kOther, kOther, 01777, true},
                          Case{"the author's own file", kAuthor, kOther, 01777, false},
                          Case{"the author's folder", kOther, kAuthor, 01777, false},
                          Case{"not sticky", kOther, kOther, 0777, false}}) {
        SCOPED_TRACE(c.what);
        tmp.Write("cd/back.bmp", "old back");
        tmp.Write("cd/plinthr.ini", "old menu");
        fs::remove(program / "playu.bmp");
        ASSERT_EQ(::chown(program.c_str(), c.folderOwner, 0), 0);
        ASSERT_EQ(::chmod(program.c_str(), c.folderMode), 0);
        ASSERT_EQ(::chown((program / "back.bmp").c_str(), c.fileOwner, 0), 0);
        ASSERT_EQ(::chown((program / "plinthr.ini").c_str(), kAuthor, 0), 0);
        ScriptedCalls calls;
        calls.user = kAuthor;
        platform::HostFileSystem fs(table, calls);
        const auto result = Finish(fs);
        EXPECT_EQ(result.ok, !c.refused) << result.error;
        if (!c.refused) continue;
        EXPECT_THAT(result.error, HasSubstr("\"D:\\back.bmp\""));
        EXPECT_THAT(result.error, HasSubstr("belongs to another user"));
        EXPECT_EQ(calls.links, 0);
        EXPECT_EQ(Contents(), kOld);
    }

    // A file that changed hands after it was prepared is found at the commit.
    ASSERT_EQ(::chown((program / "back.bmp").c_str(), kAuthor, 0), 0);
    tmp.Write("cd/back.bmp", "old back");
    tmp.Write("cd/plinthr.ini", "old menu");
    fs::remove(program / "playu.bmp");
    ASSERT_EQ(::chmod(program.c_str(), 01777), 0);
    ScriptedCalls calls;
    calls.user = kAuthor;
    platform::HostFileSystem fs(table, calls);
    fs.BeginChanges();
    const auto copied = fs.CopyFile("C:\\src\\back.bmp", "D:\\back.bmp");
    ASSERT_TRUE(copied.ok) << copied.error;
    ASSERT_TRUE(fs.ReplaceFile("D:\\", "plinthr.ini", "new menu").ok);
    ASSERT_EQ(::chown((program / "plinthr.ini").c_str(), kOther, 0), 0);
    const auto committed = fs.CommitChanges();
    EXPECT_FALSE(committed.ok);
    EXPECT_THAT(committed.error, HasSubstr("\"D:\\plinthr.ini\""));
    EXPECT_EQ(calls.links, 0);
    EXPECT_EQ(Contents(), kOld);
}

}  // namespace
