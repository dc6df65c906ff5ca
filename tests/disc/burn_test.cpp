// The burn through the real library, to files that stand in for drives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "disc/disc_burner.h"
#include "disc/image_writer.h"
#include "disc/temporary_image.h"
#include "support/folder.h"

namespace {

namespace fs = std::filesystem;
using disc::BurnOutcome;
using disc::BurnStage;
using disc::testing::Folder;

// The same seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(random());
    return s;
}

// A file that cannot be opened reads as empty.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An image of a few files of random bytes, `megabytes` in all, and of a
// file of `zeros` bytes, open for reading.
class Image {
  public:
    explicit Image(int megabytes, std::uint64_t zeros = 0) {
        // The index is the seed too, so no two files hold the same bytes and a mix-up between them
        // would show.
        for (int i = 0; i < megabytes; ++i)
            cd_.write("DATA/FILE" + std::to_string(i) + ".BIN", RandomBytes(1'000'000, i));
        if (zeros > 0) cd_.sparse("VIDEO.MPG", zeros);
        cd_.write("SETUP.EXE", "MZ");
        disc::ImageRequest request;
        request.root = cd_.root();
        request.output = (out_.path() / "disc.iso").string();
        request.label = "BURN_TEST";
        const disc::ImageResult written = disc::WriteImage(request);
        // EXPECT and not ASSERT, which returns from the function and so cannot be used in a
        // constructor.
        EXPECT_TRUE(written.written) << written.error;
        fd_ = ::open(request.output.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd_, 0);
        path_ = request.output;
    }
    ~Image() { ::close(fd_); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int fd() const { return fd_; }
    // Reads by path through a stream of its own, so the position of the descriptor handed to the
    // burn does not move.
    std::string bytes() const { return Contents(path_); }

  private:
    Folder cd_, out_;
    fs::path path_;
    int fd_ = -1;
};

// The request only borrows the image's descriptor: the Image has to outlive the burn and any
// verify that follows.
disc::BurnRequest To(const fs::path& target, const Image& image) {
    disc::BurnRequest r;
    r.drive = "stdio:" + target.string();
    r.image = image.fd();
    return r;
}

TEST(Burn, TheFileThatStandsInForTheDriveHoldsTheImageVerifiedWithProgress) {
    const Image image(3);
    const std::string wanted = image.bytes();
    struct Case {
        const char* what;
        std::string before;  // the file before the burn; empty: none
    };
    // The larger file shows that nothing of the old contents stays behind the image's end; a
    // leftover tail would fail the comparison below.
    for (const Case& c :
         {Case{"no file", ""}, Case{"an older, larger file", RandomBytes(9'000'000, 99)},
          Case{"an older, smaller file", "old"}}) {
        SCOPED_TRACE(c.what);
        const Folder out;
        const fs::path target = out.path() / "disc.bin";
        if (!c.before.empty()) out.write("disc.bin", c.before);
        disc::BurnRequest r = To(target, image);
        std::vector<std::pair<BurnStage, std::uint64_t>> seen;
        r.progress = [&](BurnStage stage, std::uint64_t done, std::uint64_t total) {
            EXPECT_EQ(total, wanted.size());
            // Progress may not fall within a stage, but it may start again from a low figure when
            // writing gives way to verifying.
            if (!seen.empty() && seen.back().first == stage) {
                EXPECT_GE(done, seen.back().second);
            }
            seen.emplace_back(stage, done);
        };
        const disc::BurnResult result = disc::BurnImage(r);
        ASSERT_EQ(result.outcome, BurnOutcome::Burnt) << result.reason;
        EXPECT_EQ(result.bytes, wanted.size());
        EXPECT_EQ(result.medium.state, disc::MediumState::Blank);
        // Compared inside EXPECT_TRUE so that a failure does not print megabytes of binary data.
        EXPECT_TRUE(Contents(target) == wanted);
        ASSERT_FALSE(seen.empty());
        // The last report of all has to be a finished verify; a finished write has to appear
        // somewhere before it.
        EXPECT_EQ(seen.back(), std::make_pair(BurnStage::Verifying, std::uint64_t{wanted.size()}));
        EXPECT_NE(std::find(seen.begin(), seen.end(),
                            std::make_pair(BurnStage::Writing, std::uint64_t{wanted.size()})),
                  seen.end());
    }
}

TEST(Burn, AChangedByteOrAShortDiscFailsTheVerifyLoudly) {
    const Image image(2);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        std::string reason;
    };
    // The image holds two files of 1,000,000 bytes, so both the changed byte and the cut at
    // 1,048,576 fall inside it.
    const std::vector<Case> cases = {
        {"a byte changed",
         [](const fs::path& target) {
             // Opened for reading and writing without truncation, so the rest of the file stays as
             // it was burnt.
             std::fstream f(target, std::ios::binary | std::ios::in | std::ios::out);
             // With sectors of 2048 bytes counted from 0, 1,234,567 / 2048 is 602.8, hence the
             // sector 602 in the expected reason.
             f.seekp(1'234'567);
             // Flipping one bit makes the byte differ whatever it was; writing a fixed value might
             // by chance change nothing.
             const char c = static_cast<char>(f.get() ^ 0x20);
             // get() moved the position on by one, and a file stream needs a seek between a read
             // and a write.
             f.seekp(1'234'567);
             f.put(c);
         },
         "the disc differs from the image at byte 1,234,567 (sector 602)"},
        {"the end cut off", [](const fs::path& target) { fs::resize_file(target, 1 << 20); },
         "the disc cannot be read at byte "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Folder out;
        const fs::path target = out.path() / "disc.bin";
        disc::BurnRequest r = To(target, image);
        // The damage has to come after the last write and before the verify: earlier it would be
        // overwritten, later it would go unseen.
        r.afterWriting = [&] { c.change(target); };
        const disc::BurnResult result = disc::BurnImage(r);
        EXPECT_EQ(result.outcome, BurnOutcome::VerifyFailed);
        // rfind from position 0 is a test of the beginning only, so the second case need not say
        // at which byte reading stops.
        EXPECT_EQ(result.reason.rfind(c.reason, 0), 0U) << result.reason;
        // The same disc verified again on its own.
        const disc::VerifyResult again = disc::VerifyDisc(r.drive, image.fd());
        EXPECT_FALSE(again.same);
        EXPECT_EQ(again.reason.rfind(c.reason, 0), 0U) << again.reason;
    }
}

// One cancel for each moment that leaves a different disc: before the burn starts, while it
// writes, and while it reads back. The flag is set from the progress callback, so the moment
// follows the burn's own stages and not a clock.
TEST(Burn, CancelledTheDiscIsLeftAsItWasPlainlyIncompleteOrWrittenAndSaidSo) {
    // Long enough to be written over several looks at the drive.
    const Image image(2, 300'000'000);
    const std::string wanted = image.bytes();
    const Folder out;
    const fs::path target = out.path() / "disc.bin";
    const std::string older = RandomBytes(40'000'000, 98);
    enum class When { AtOnce, Writing, Verifying };
    for (const When when : {When::AtOnce, When::Writing, When::Verifying}) {
        SCOPED_TRACE(static_cast<int>(when));
        // Put back for each round, since the round before may have overwritten it.
        out.write("disc.bin", older);
        // For AtOnce the flag is already up when the burn begins; the other two raise it from the
        // callback.
        std::atomic<bool> cancel{when == When::AtOnce};
        disc::BurnRequest r = To(target, image);
        r.cancel = &cancel;
        r.progress = [&](BurnStage stage, std::uint64_t done, std::uint64_t) {
            // True when both sides agree: for Verifying only in the verify stage, for Writing in
            // any stage but that one. The wait for done > 0 makes sure that the stage has really
            // moved some bytes.
            if (done > 0 && (stage == BurnStage::Verifying) == (when == When::Verifying))
                cancel = true;
        };
        const disc::BurnResult result = disc::BurnImage(r);
        EXPECT_EQ(result.outcome, BurnOutcome::Cancelled) << result.reason;
        EXPECT_EQ(result.touched, when != When::AtOnce);
        // Cancelled while verifying, the disc holds the whole image and has merely not been
        // checked to the end.
        EXPECT_EQ(result.complete, when == When::Verifying);
        const std::string left = Contents(target);
        switch (when) {
            case When::AtOnce:
                EXPECT_TRUE(left == older);
                break;
            case When::Writing:
                // A write cut short has to show by its length, so that the file cannot pass for a
                // finished disc.
                EXPECT_LT(left.size(), result.bytes);
                break;
            case When::Verifying:
                EXPECT_TRUE(left == wanted);
                break;
        }
    }
}

TEST(Burn, ADriveThatCannotBeReadBackIsRefusedUnlessNotVerified) {
    const Image image(1);
    // The null device takes every write and gives nothing back, so only the demand to verify
    // stands in the way.
    disc::BurnRequest r = To("/dev/null", image);  // written, never read
    disc::BurnResult result = disc::BurnImage(r);
    EXPECT_EQ(result.outcome, BurnOutcome::Refused);
    EXPECT_EQ(result.reason, "what is written cannot be read back to verify it");
    EXPECT_FALSE(result.touched);
    // The same target is accepted once nothing has to be read back.
    r.verify = false;
    result = disc::BurnImage(r);
    EXPECT_EQ(result.outcome, BurnOutcome::Burnt) << result.reason;

    // Verifying is still off here, so this refusal comes from the missing folder and not from the
    // reading back.
    r.drive = "stdio:/no/such/folder/disc.bin";
    result = disc::BurnImage(r);
    EXPECT_EQ(result.outcome, BurnOutcome::Refused);
    EXPECT_EQ(result.medium.state, disc::MediumState::NoDrive);
    EXPECT_FALSE(result.reason.empty());
}

// Runs `job` in a child of its own mount namespace with a tmpfs of 1 MiB,
// read-only with an empty disc.bin when asked, mounted on `at`; the job's exit status, or 77 when
// the system lets no such namespace be made.
int InSmallPlace(const fs::path& at, bool readOnly, const std::function<int()>& job) {
    // The mounts are made in a child so that they end with it and the test's own process never
    // sees them.
    const pid_t child = fork();
    if (child == 0) {
        // Read before unshare(): in a new user namespace the ids show as the overflow id until the
        // maps are written.
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        // Root may mount in a new mount namespace directly; another user needs a user namespace as
        // well, in which it holds that right.
        if (unshare(CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0) _exit(77);
        if (uid != 0) {
            const auto put = [](const char* file, const std::string& text) {
                std::ofstream(file) << text;
            };
            // The kernel lets an unprivileged process write gid_map only after setgroups is
            // denied, so this comes first. A map of "0 1000 1" makes user 1000 outside appear as 0
            // inside, for one id.
            put("/proc/self/setgroups", "deny");
            put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
            put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        }
        // Made private through the whole tree first; on a shared mount the tmpfs below would
        // spread back to the parent's namespace.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
        if (mount("tmpfs", at.c_str(), "tmpfs", 0, "size=1m") != 0) _exit(77);
        // An empty disc.bin in it: a file that does not exist is taken as
        // one to be made, whatever the place.
        if (readOnly) std::ofstream(at / "disc.bin").flush();
        // Remounted only now, because a place that was read-only from the start could not have
        // taken the file.
        if (readOnly && mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            _exit(77);
        // _exit leaves without running the destructors and exit handlers that the child has
        // inherited as copies from the test process.
        _exit(job());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal counts as 1, which is none of the job's own codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

TEST(Burn, AMediumTooSmallOrReadOnlyIsRefusedWithItsReasonBeforeAByteIsWritten) {
    const Image image(2);
    struct Case {
        const char* what;
        bool readOnly;
        std::string reason;
    };
    // Two files of 1,000,000 bytes give an image of two million and some bytes, so the reason
    // starts with "2," while the place holds 1,048,576.
    for (const Case& c :
         {Case{"too small", false, "the image is 2,"},
          Case{"read-only", true, "the file cannot be written: it, or the place"}}) {
        SCOPED_TRACE(c.what);
        const Folder place;
        // The job runs in the child, where a failed EXPECT would not reach the parent's results,
        // so each failure has an exit status of its own.
        const int status = InSmallPlace(place.path(), c.readOnly, [&] {
            const fs::path target = place.path() / "disc.bin";
            const disc::MediumInfo medium = disc::InspectMedium("stdio:" + target.string());
            if (!c.readOnly && medium.space > 1 << 20) return 10;
            const disc::BurnResult result = disc::BurnImage(To(target, image));
            if (result.outcome != BurnOutcome::Refused || result.touched) return 11;
            if (result.reason.rfind(c.reason, 0) != 0) {
                std::fprintf(stderr, "the reason: %s\n", result.reason.c_str());
                return 12;
            }
            // The read-only place had an empty disc.bin from the start, which has to stay empty;
            // in the small one no file may have appeared.
            return (c.readOnly ? fs::file_size(target) != 0 : fs::exists(target)) ? 13 : 0;
        });
        if (status == 77) GTEST_SKIP() << "no mount namespace can be made here";
        EXPECT_EQ(status, 0) << "10: capacity, 11: not refused, 12: the reason, 13: a file made";
    }
}

TEST(Burn, TheTemporaryImageIsOpenWithoutANameAndAFailedOneLeavesNothing) {
    const Folder cd, temporary;
    cd.write("SETUP.EXE", RandomBytes(100'000, 7));
    disc::ImageRequest request;
    request.root = cd.root();
    request.label = "TEMPORARY";
    {
        // In a scope of its own, so the first image is gone before the second is made in the same
        // folder.
        disc::TemporaryImage image(temporary.path());
        ASSERT_EQ(image.error(), "");
        EXPECT_TRUE(fs::exists(image.path()));
        const disc::ImageResult result = image.Write(request);
        ASSERT_TRUE(result.written) << result.error;
        // The name is there before the write and gone after it, while the descriptor still reaches
        // the data.
        EXPECT_TRUE(fs::is_empty(temporary.path()));
        ASSERT_GE(image.fd(), 0);
        // With no name left to ask, the size is taken by seeking to the end of the descriptor.
        EXPECT_EQ(static_cast<std::uint64_t>(::lseek(image.fd(), 0, SEEK_END)), result.bytes);
    }
    // Far below the 100,000 bytes of the one file, so the image cannot fit.
    request.capacity = 2048;  // refused
    disc::TemporaryImage image(temporary.path());
    EXPECT_FALSE(image.Write(request).written);
    EXPECT_LT(image.fd(), 0);
    // An empty file may remain while the object lives; one with data in it may not.
    EXPECT_FALSE(fs::exists(image.path()) && fs::file_size(image.path()) > 0);
}

TEST(Burn, MediumRefusals) {
    disc::MediumInfo m;
    m.state = disc::MediumState::Blank;
    m.writable = m.readable = true;
    m.space = 10'000;
    // An exact fit is accepted: 10,000 bytes on a disc with 10,000 free. One byte more is refused
    // below.
    EXPECT_EQ(disc::MediumRefusal(m, 10'000, true), "");
    m.space = 0;
    // A disc without room is refused even for an image of 0 bytes, which would otherwise fit.
    EXPECT_EQ(disc::MediumRefusal(m, 0, true), "the disc has no room left");
    m.space = 10'000;
    EXPECT_EQ(disc::MediumRefusal(m, 10'001, true),
              "the image is 10,001 bytes; the disc holds 10,000");
    struct Case {
        disc::MediumState state;
        bool erasable;
        const char* reason;
    };
    for (const Case& c :
         {Case{disc::MediumState::Empty, false, "there is no disc in the drive"},
          Case{disc::MediumState::Full, true, "the disc is written and closed; blank it first"},
          Case{disc::MediumState::Appendable, false,
               "the disc already holds data; use a blank disc"}}) {
        // The medium still has 10,000 bytes free and the image is 1 byte, so the state alone
        // decides the refusal.
        m.state = c.state;
        m.erasable = c.erasable;
        EXPECT_EQ(disc::MediumRefusal(m, 1, true), c.reason);
    }
}

}  // namespace
