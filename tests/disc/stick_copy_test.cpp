/*
 * Runs the copy of a CD folder to a stick against real temporary directories and checks the
 * outcome, the reasons and what is left on the stick. A request carries the two folders, the file
 * system's name and the free room, so the tests set the last two by hand and exercise FAT or exFAT
 * rules on whatever disk holds the directories. The progress callback doubles as a hook: tests use
 * it to cancel, to take a name or to change a byte while a copy is running. The last two tests
 * cover reading a mount table and describing a real target.
 */
#include "disc/stick_copy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "platform/folder_lock.h"
#include "support/folder.h"

namespace {

namespace fs = std::filesystem;
using disc::testing::Folder;
using platform_test::Entries;
using platform_test::ReadAll;

// The seed fixes the sequence, so the same size and seed give the same bytes in every run. The
// cast keeps the low eight bits of each 32-bit number.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

class StickCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cd_.write("plinthr.ini", "menu\r\n");
        cd_.write("SETUP/SETUP.EXE", RandomBytes(3'000'000, 1));
        cd_.write("SETUP/DOCS/read me.txt", "read me");
        cd_.write("empty.dat", "");
        // The lock is in the source only to prove that it stays behind: the folder holds five
        // files, and the copy must count four.
        cd_.write(platform::kFolderLockName, "lock");
        // Already on the stick before each copy, so a clean-up that removes too much shows up as a
        // missing or altered photo.jpg.
        stick_.write("photo.jpg", "the stick's own");
        request_.root = cd_.root();
        request_.target = stick_.root();
        request_.fileSystem = "vfat";
        request_.available = 1ULL << 30;
    }

    Folder cd_;
    Folder stick_;
    disc::StickCopyRequest request_;
};

TEST_F(StickCopyTest, CopiesTheFolderFlushedAndReadBackLeavingTheProgramsFilesOut) {
    std::uint64_t lastDone = 0, lastTotal = 0;
    bool verified = false;
    request_.progress = [&](bool verifying, std::uint64_t done, std::uint64_t total) {
        // Once true it stays true, so a single call from the verifying phase is enough. It also
        // guards the comparison of lastDone with lastTotal, which would hold as 0 == 0 if progress
        // were never called.
        verified = verified || verifying;
        lastDone = done;
        lastTotal = total;
    };
    const disc::StickCopyResult result = disc::CopyToStick(request_);
    ASSERT_EQ(result.outcome, disc::StickOutcome::Copied)
        << ::testing::PrintToString(result.reasons);
    EXPECT_EQ(result.files, 4);
    // SETUP.EXE, then "read me" with 7 bytes and "menu\r\n" with 6; empty.dat adds a file but no
    // bytes.
    EXPECT_EQ(result.bytes, 3'000'000U + 7 + 6);
    EXPECT_TRUE(verified);
    EXPECT_EQ(lastDone, lastTotal);
    EXPECT_EQ(Entries(stick_.path()),
              (std::set<std::string>{"photo.jpg", "plinthr.ini", "SETUP", "empty.dat"}));
    for (const char* name :
         {"plinthr.ini", "SETUP/SETUP.EXE", "SETUP/DOCS/read me.txt", "empty.dat"})
        EXPECT_EQ(ReadAll(stick_.path() / name), ReadAll(cd_.path() / name)) << name;
    EXPECT_EQ(ReadAll(stick_.path() / "photo.jpg"), "the stick's own");
}

TEST_F(StickCopyTest, AutorunIsWrittenOnlyWhenAsked) {
    ASSERT_EQ(disc::CopyToStick(request_).outcome, disc::StickOutcome::Copied);
    EXPECT_FALSE(fs::exists(stick_.path() / "autorun.inf"));
    // A second copy needs a fresh stick, since names left by the first one would be refused as
    // already present.
    Folder other;
    request_.target = other.root();
    request_.autorun = "[autorun]\r\nlabel=Our CD\r\n";
    ASSERT_EQ(disc::CopyToStick(request_).outcome, disc::StickOutcome::Copied);
    EXPECT_EQ(ReadAll(other.path() / "autorun.inf"), request_.autorun);
}

struct Refusal {
    const char* what;
    const char* fileSystem;
    // Runs after the request has its defaults, so a case may override the room, add files to the
    // CD or put files on the stick.
    std::function<void(Folder& cd, disc::StickCopyRequest& r)> make;
    const char* reason;  // a part of the one reason given; nullptr: accepted
};

// Every rule of the stick's file system, each refused before anything is
// copied, and the same folder accepted where the rule does not hold.
TEST_F(StickCopyTest, WhatTheStickCannotHoldIsRefusedBeforeAnythingIsCopied) {
    const auto file = [](const char* name) {
        return [name](Folder& cd, disc::StickCopyRequest&) { cd.write(name, "x"); };
    };
    const std::vector<Refusal> cases = {
        {"4 GiB on FAT", "vfat",
         [](Folder& cd, disc::StickCopyRequest& r) {
             // 4 << 30 is 4,294,967,296, the first size vfat refuses; the next case, one byte
             // smaller, is accepted. The room is raised to 8 GiB because at the default 1 GiB a
             // lack of room would be a further reason, and exactly one is expected.
             cd.sparse("big.iso", 4ULL << 30);
             r.available = 8ULL << 30;
         },
         "\"big.iso\" is 4,294,967,296 bytes: vfat holds only files below 4 GiB"},
        {"just below 4 GiB", "vfat",
         [](Folder& cd, disc::StickCopyRequest& r) {
             cd.sparse("big.iso", (4ULL << 30) - 1);
             r.available = 8ULL << 30;
         },
         nullptr},
        {"4 GiB on exFAT", "exfat",
         [](Folder& cd, disc::StickCopyRequest& r) {
             cd.sparse("big.iso", 4ULL << 30);
             r.available = 8ULL << 30;
         },
         nullptr},
        {"colon", "vfat", file("a:b.txt"), "\"a:b.txt\": a name on the stick cannot hold \":\""},
        {"colon on ext4", "ext4", file("a:b.txt"), nullptr},
        {"question mark", "exfat", file("why?.txt"), "cannot hold \"?\""},
        {"device name", "vfat", file("SETUP/con.txt"), "keeps the name con for a device"},
        {"trailing dot", "vfat", file("name."), "a dot or a blank at the end"},
        {"control character", "ntfs3", file("tab\there"), "control character"},
        {"case clash", "vfat", [](Folder& cd, auto&) { cd.write("SETUP/setup.exe", "y"); },
         "\"SETUP/SETUP.EXE\" and \"SETUP/setup.exe\" differ only in letter case"},
        {"symbolic link", "vfat",
         [](Folder& cd, auto&) { fs::create_symlink("plinthr.ini", cd.path() / "link.ini"); },
         "\"link.ini\" is a symbolic link, which vfat cannot hold"},
        {"symbolic link on ext4", "ext4",
         [](Folder& cd, auto&) { fs::create_symlink("plinthr.ini", cd.path() / "link.ini"); },
         nullptr},
        {"too little room", "vfat",
         [](Folder&, disc::StickCopyRequest& r) { r.available = 1'000'000; },
         "the copy needs 3,010,560 bytes; the stick has 1,000,000 free"},
        {"name taken", "vfat",
         [](Folder&, disc::StickCopyRequest& r) { std::ofstream(r.target + "/SETUP") << "taken"; },
         "the stick holds \"SETUP\" already"},
        {"autorun taken", "vfat",
         [](Folder&, disc::StickCopyRequest& r) {
             // The CD has no autorun.inf of its own here; the name clashes only because the
             // request asks for one to be written.
             r.autorun = "[autorun]\r\n";
             std::ofstream(r.target + "/autorun.inf") << "old";
         },
         "the stick holds \"autorun.inf\" already"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // New folders for each case keep one case's files from causing a refusal in the next. The
        // fixture's own folders are not used.
        Folder cd, stick;
        cd.write("plinthr.ini", "menu\r\n");
        cd.write("SETUP/SETUP.EXE", RandomBytes(3'000'000, 1));
        disc::StickCopyRequest r;
        r.root = cd.root();
        r.target = stick.root();
        r.fileSystem = c.fileSystem;
        r.available = 1ULL << 30;
        // The large files are holes: cancel before their bytes are read.
        std::atomic<bool> cancel{true};
        r.cancel = &cancel;
        c.make(cd, r);
        // Taken after make, because some cases put a file on the stick themselves.
        const std::set<std::string> before = Entries(stick.path());
        const disc::StickCopyResult result = disc::CopyToStick(r);
        if (c.reason == nullptr) {
            // With cancel set from the start, Cancelled means that the request passed every
            // refusal rule and stopped only afterwards. The refused cases run with the same flag
            // set, so they also show that the rules are checked first.
            EXPECT_EQ(result.outcome, disc::StickOutcome::Cancelled)
                << ::testing::PrintToString(result.reasons);
        } else {
            EXPECT_EQ(result.outcome, disc::StickOutcome::Refused);
            ASSERT_EQ(result.reasons.size(), 1U) << ::testing::PrintToString(result.reasons);
            EXPECT_NE(result.reasons.front().find(c.reason), std::string::npos)
                << result.reasons.front();
            // Asking for the refusals alone must give the same list as attempting the copy.
            EXPECT_EQ(disc::StickRefusals(r), result.reasons);
        }
        EXPECT_EQ(Entries(stick.path()), before);
    }
}

TEST_F(StickCopyTest, TargetInsideTheCdFolderIsRefused) {
    request_.target = cd_.Mkdir("SETUP/stick").string();
    const disc::StickCopyResult result = disc::CopyToStick(request_);
    EXPECT_EQ(result.outcome, disc::StickOutcome::Refused);
    ASSERT_EQ(result.reasons.size(), 1U);
    EXPECT_NE(result.reasons.front().find("lies inside the CD folder"), std::string::npos);
}

// Stopped part-way through the large file: what was copied is removed
// again, and the stick holds what it held.
TEST_F(StickCopyTest, CancelPartWayLeavesTheStickAsItWas) {
    std::atomic<bool> cancel{false};
    request_.cancel = &cancel;
    request_.progress = [&cancel](bool, std::uint64_t done, std::uint64_t) {
        // The flag is raised from inside the copy, after the first million of SETUP.EXE's three
        // million bytes at the earliest.
        if (done > 1'000'000) cancel.store(true);
    };
    const disc::StickCopyResult result = disc::CopyToStick(request_);
    EXPECT_EQ(result.outcome, disc::StickOutcome::Cancelled);
    EXPECT_EQ(Entries(stick_.path()), std::set<std::string>{"photo.jpg"});
}

TEST_F(StickCopyTest, AFailurePartWayRemovesWhatWasCopied) {
    // A name taken on the stick while the copy runs stops it after some
    // files were copied.
    cd_.write("zzz.txt", "last");
    // The name is free when the refusals are checked and taken from the first progress call on, so
    // the clash surfaces only when the copy tries to create zzz.txt.
    request_.progress = [this](bool, std::uint64_t, std::uint64_t) {
        std::ofstream(stick_.path() / "zzz.txt") << "taken meanwhile";
    };
    const disc::StickCopyResult result = disc::CopyToStick(request_);
    EXPECT_EQ(result.outcome, disc::StickOutcome::Failed);
    ASSERT_EQ(result.reasons.size(), 1U);
    EXPECT_NE(result.reasons.front().find("zzz.txt\": File exists"), std::string::npos);
    // The copied files are gone, but zzz.txt stays with its own content: the clean-up may remove
    // only what the copy itself created.
    EXPECT_EQ(Entries(stick_.path()), (std::set<std::string>{"photo.jpg", "zzz.txt"}));
    EXPECT_EQ(ReadAll(stick_.path() / "zzz.txt"), "taken meanwhile");
}

// A byte of the CD's changed after its copy: the reading back finds it.
TEST_F(StickCopyTest, VerifyFindsAChangedByte) {
    bool changed = false;
    request_.progress = [&](bool verifying, std::uint64_t done, std::uint64_t total) {
        // Waits for the end of the copying phase, before reading back starts. The change must
        // happen once only, as a second XOR with the same value would restore the original byte.
        if (verifying || done != total || changed) return;
        changed = true;
        std::fstream f(cd_.path() / "SETUP/SETUP.EXE",
                       std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(2'500'000);
        // XOR with a nonzero value always yields a different byte, whatever was there. Opening for
        // both reading and writing keeps the rest of the file, where writing alone would truncate
        // it.
        f.put('\x5a' ^ ReadAll(cd_.path() / "SETUP/SETUP.EXE")[2'500'000]);
    };
    const disc::StickCopyResult result = disc::CopyToStick(request_);
    EXPECT_EQ(result.outcome, disc::StickOutcome::VerifyFailed);
    ASSERT_EQ(result.reasons.size(), 1U);
    // The message names a 2 MiB boundary, 2 × 1,048,576, below the changed byte at 2,500,000, not
    // the exact position.
    EXPECT_EQ(result.reasons.front(),
              "\"SETUP/SETUP.EXE\" on the stick differs from the CD folder's after byte 2,097,152");
}

TEST(Sticks, TheMountTableGivesRemovableMediaWithTheirTypes) {
    const std::string table =
        "/dev/sda1 / ext4 rw 0 0\n"
        "/dev/sdb1 /media/ann/MY\\040STICK vfat rw,nosuid 0 0\n"
        "/dev/sdc1 /run/media/ann/BIG exfat rw 0 0\n"
        "tmpfs /tmp tmpfs rw 0 0\n";
    // The root disk and the tmpfs are dropped, and the sticks keep the table's order. The table
    // writes a blank in a path as the octal escape \040, which must come back as a blank.
    const std::vector<disc::Stick> sticks = disc::SticksOf(table);
    ASSERT_EQ(sticks.size(), 2U);
    EXPECT_EQ(sticks[0].mount, "/media/ann/MY STICK");
    EXPECT_EQ(sticks[0].fileSystem, "vfat");
    EXPECT_EQ(sticks[1].mount, "/run/media/ann/BIG");
    EXPECT_EQ(sticks[1].fileSystem, "exfat");
}

TEST(Sticks, TheTargetIsDescribedByTheMountHoldingIt) {
    Folder folder;
    disc::StickCopyRequest r;
    r.target = folder.root();
    // The values depend on the machine running the test, so only their presence is checked.
    disc::DescribeTarget(r);
    EXPECT_FALSE(r.fileSystem.empty());
    EXPECT_GT(r.available, 0U);
    EXPECT_GT(r.blockSize, 0U);
}

}  // namespace
