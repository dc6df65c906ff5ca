#include "disc/image_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "disc/autorun.h"
#include "disc/disc_kind.h"
#include "disc/disc_rules.h"
#include "disc/volume_label.h"
#include "model/utf8.h"
#include "platform/temporary_files.h"
#include "support/folder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSector = 2048;
constexpr std::size_t kMegabyte = std::size_t{1} << 20;
using disc::testing::Folder;

// The images are read back with xorriso, another reader of the format, in a
// UTF-8 locale: in another it shows Joliet names in its own way.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    // ASSERT_NE does not compile in a function that returns a value, so the null pipe is handled
    // by hand below.
    EXPECT_NE(pipe, nullptr) << command;
    if (!pipe) return out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(random());
    return s;
}

// Every entry below `dir`, as "/a/b", sorted.
std::set<std::string> Tree(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        out.insert("/" + fs::relative(e.path(), dir).string());
    return out;
}

// The names `xorriso -find` lists, without the root.
std::set<std::string> Listed(const std::string& text) {
    std::set<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (line.size() > 3) out.insert(line.substr(1, line.size() - 2));  // the quotes
    }
    return out;
}

// The first sectors of an ISO 9660 image: what an older image is known by.
std::string OlderImage() {
    std::string bytes(17 * kSector, '\0');
    bytes.replace(16 * kSector, 7,
                  "\x01"
                  "CD001"
                  "\x01");
    return bytes;
}

class ImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cd_.write("plinthr.ini", "menu\r\n");
        cd_.write("Long name with spaces \xC3\x9C.txt", RandomBytes(3 * kMegabyte + 123, 1));
        cd_.write("SETUP/SETUP.EXE", RandomBytes(70000, 2));
        cd_.write("a/b/c/deep.txt", "deep");
        cd_.write("empty.dat", "");
        request_.root = cd_.root();
        request_.output = (out_.path() / "cd.iso").string();
        request_.label = "Our CD menu of the year 2026";
    }

    Folder cd_;
    Folder out_;
    disc::ImageRequest request_;
};

TEST_F(ImageTest, ReadBackHoldsEveryFileWithBothNamingsTheLabelAndTheAutorun) {
    request_.autorun = disc::ComposeAutorun("\\SETUP\\SETUP.EXE");
    const disc::ImageResult result = disc::WriteImage(request_);
    ASSERT_TRUE(result.written) << result.error;
    EXPECT_EQ(result.bytes, fs::file_size(request_.output));
    EXPECT_EQ(platform_test::Entries(out_.path()), std::set<std::string>{"cd.iso"});

    std::set<std::string> expected = Tree(cd_.path());
    expected.insert("/autorun.inf");
    const std::string image = "'" + request_.output + "'";
    EXPECT_EQ(Listed(Shell("LC_ALL=C.UTF-8 xorriso -indev " + image + " -find /")),
              expected);  // Rock Ridge
    EXPECT_EQ(Listed(Shell("LC_ALL=C.UTF-8 xorriso -read_fs norock -indev " + image + " -find /")),
              expected);

    const fs::path back = out_.path() / "back";
    Shell("LC_ALL=C.UTF-8 xorriso -osirrox on -indev " + image + " -extract / '" + back.string() +
          "'");
    EXPECT_EQ(Tree(back), expected);
    for (const std::string& entry : Tree(cd_.path())) {
        if (fs::is_directory(cd_.path() / entry.substr(1))) continue;
        EXPECT_EQ(platform_test::ReadAll(back / entry.substr(1)),
                  platform_test::ReadAll(cd_.path() / entry.substr(1)))
            << entry;
    }
    EXPECT_EQ(platform_test::ReadAll(back / "autorun.inf"),
              "[autorun]\r\nopen=SETUP\\SETUP.EXE\r\nicon=SETUP\\SETUP.EXE\r\n");

    // The label made valid in the primary descriptor (sector 16), and as
    // typed, its first 16 characters in UCS-2, in the Joliet one (sector 17).
    const std::string bytes = platform_test::ReadAll(request_.output);
    EXPECT_EQ(bytes.substr(16 * kSector + 40, 32), "OUR_CD_MENU_OF_THE_YEAR_2026    ");
    std::string joliet;
    for (char c : std::string("Our CD menu of t")) joliet += std::string{'\0', c};
    EXPECT_EQ(bytes.substr(17 * kSector, 1), "\x02");
    EXPECT_EQ(bytes.substr(17 * kSector + 40, 32), joliet);
    EXPECT_EQ(result.label, "Our CD menu of t");

    // 300 KiB of zeros after the files, counted in the volume's size.
    const std::uint32_t sectors = static_cast<unsigned char>(bytes[16 * kSector + 80]) |
                                  static_cast<unsigned char>(bytes[16 * kSector + 81]) << 8 |
                                  static_cast<unsigned char>(bytes[16 * kSector + 82]) << 16 |
                                  static_cast<unsigned char>(bytes[16 * kSector + 83]) << 24;
    EXPECT_EQ(std::uint64_t{sectors} * kSector, bytes.size());
    EXPECT_EQ(bytes.substr(bytes.size() - 150 * kSector), std::string(150 * kSector, '\0'));
}

// A file's bytes, short enough for a failure's message.
std::string Digest(const std::string& bytes) {
    return std::to_string(bytes.size()) + " bytes #" +
           std::to_string(std::hash<std::string>{}(bytes));
}

// Every folder ("/a/", a "/" at the end) and file ("/a/f.txt", the digest
// of its bytes) below `dir`.
std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = "/" + fs::relative(e.path(), dir).string();
        if (e.is_directory())
            out[name + "/"] = "";
        else
            out[name] = Digest(platform_test::ReadAll(e.path()));
    }
    return out;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// The readers are installed by the set-up script: one that is missing
// fails the test rather than pass it unseen.
void RequireReaders() {
    for (const char* program : {"xorriso", "isoinfo", "bsdtar", "7z"})
        ASSERT_EQ(std::system(("command -v " + std::string(program) + " >/dev/null").c_str()), 0)
            << program << " is missing: scripts/setup.sh installs it";
}

// A name as isoinfo shows it: in Latin-1, any other character (each of
// its UTF-16 units) as "_". Empty when it is the name itself.
std::string AsIsoinfoShows(const std::string& name) {
    std::u32string shown;
    for (char32_t c : model::DecodeUtf8(name)) {
        if (c <= 0xFF)
            shown += c;
        else
            shown += c > 0xFFFF ? U"__" : U"_";
    }
    const std::string text = model::EncodeUtf8(shown);
    return text == name ? std::string() : text;
}

// What isoinfo's Joliet view lists (in UTF-8), each file with the bytes it
// extracts; a name that isoinfo cannot show, one of `unshown`, is listed
// only.
std::map<std::string, std::string> IsoinfoContents(const std::string& image,
                                                   const std::set<std::string>& unshown) {
    std::map<std::string, std::string> out;
    std::istringstream listed(Shell("isoinfo -J -l -i '" + image + "'"));
    std::string folder;
    for (std::string line; std::getline(listed, line);) {
        const std::string heading = "Directory listing of ";
        if (line.rfind(heading, 0) == 0) {
            folder = line.substr(heading.size());
            continue;
        }
        // "drwxr-xr-x ... [  LBA 02]  name " (a folder) or "-rw-r--r-- ... name"
        const std::size_t at = line.find("]  ");
        if (at == std::string::npos || line.size() < at + 4) continue;
        std::string name = line.substr(at + 3);
        name.pop_back();  // the space isoinfo ends the line with
        if (name == "." || name == ".." || name.empty()) continue;
        const std::string latin1 = folder + name;
        std::string path;
        for (unsigned char c : latin1) path += model::EncodeUtf8(std::u32string(1, c));
        if (line[0] == 'd') {
            out[path + "/"] = "";
        } else if (unshown.count(path)) {
            out[path] = "listed";
        } else {
            std::string command = "isoinfo -J -i '" + image;
            command += "' -x '" + latin1 + "'";
            out[path] = Digest(Shell(command));
        }
    }
    return out;
}

// Long paths (past Joliet's 240 bytes) and a tree twelve folders deep, with
// names that ISO 9660 cannot hold, written and then read by every common
// reader: each gives back the same folders and files with the same bytes.
TEST_F(ImageTest, LongAndDeepTreesReadBackAlikeByEveryReader) {
    RequireReaders();
    const std::string sixty = std::string(59, 'x') + "/";
    cd_.write(std::string(50, 'a') + "/" + std::string(64, 'b') + "/f.txt", "long");
    cd_.write("c" + sixty + "d" + sixty + "e" + sixty + "f" + sixty + "past 240 bytes.txt",
              RandomBytes(5000, 3));
    cd_.write("1/2/3/4/5/6/7/8/9/10/11/12/deep.txt", RandomBytes(9000, 4));
    cd_.write("1/2/3/4/5/6/7/seven.txt", "seven");
    cd_.write("README", "no extension");
    cd_.write("smile \xF0\x9F\x98\x80.txt", "beyond UCS-2");
    const disc::ImageResult result = disc::WriteImage(request_);
    ASSERT_TRUE(result.written) << result.error;  // libisofs read it back, both trees
    const auto folder = Contents(cd_.path());
    const std::string image = request_.output;

    // The relocation folder shows as an empty folder in xorriso's Rock
    // Ridge view, as it does in the images of the common tools.
    auto withRelocation = folder;
    withRelocation["/rr_moved/"] = "";
    struct Reader {
        const char* name;
        std::string command;  // extracts the image into DIR
        const std::map<std::string, std::string>& expected;
    };
    const Reader readers[] = {
        {"xorriso, Rock Ridge", "xorriso -osirrox on -indev IMAGE -extract / DIR", withRelocation},
        {"xorriso, Joliet", "xorriso -read_fs norock -osirrox on -indev IMAGE -extract / DIR",
         folder},
        {"bsdtar", "mkdir DIR && bsdtar -xf IMAGE -C DIR", folder},
        {"7z", "7z x -y -oDIR IMAGE", folder},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        const fs::path dir = out_.path() / "back";
        std::string command = "LC_ALL=C.UTF-8 " + reader.command + " >/dev/null";
        ReplaceAll(command, "IMAGE", "'" + image + "'");
        ReplaceAll(command, "DIR", "'" + dir.string() + "'");
        Shell(command);
        EXPECT_EQ(Contents(dir), reader.expected);
        fs::remove_all(dir);
    }
    SCOPED_TRACE("isoinfo, Joliet");
    std::map<std::string, std::string> shown;
    std::set<std::string> unshown;
    for (const auto& [path, digest] : folder) {
        const std::string other = AsIsoinfoShows(path);
        if (other.empty()) {
            shown[path] = digest;
        } else {
            shown[other] = "listed";
            unshown.insert(other);
        }
    }
    EXPECT_EQ(unshown.size(), 1u) << "the name beyond Latin-1";
    EXPECT_EQ(IsoinfoContents(image, unshown), shown);
}

TEST_F(ImageTest, ImageInsideTheCdFolderLeavesItselfOutAndReplacesItsOlderSelf) {
    request_.output = (cd_.path() / "cd.iso").string();
    ASSERT_TRUE(disc::WriteImage(request_).written);  // not there yet
    const std::string older = platform_test::ReadAll(request_.output);
    cd_.write("new.txt", "new");
    const disc::ImageResult again = disc::WriteImage(request_);
    ASSERT_TRUE(again.written) << again.error;  // the older image, replaced whole
    EXPECT_NE(platform_test::ReadAll(request_.output), older);
    const std::string listed =
        Shell("LC_ALL=C.UTF-8 xorriso -indev '" + request_.output + "' -find /");
    EXPECT_EQ(Listed(listed).count("/cd.iso"), 0u) << listed;
    EXPECT_EQ(Listed(listed).count("/new.txt"), 1u) << listed;
    for (const std::string& entry : Tree(cd_.path()))
        EXPECT_EQ(entry.find(".plinthar"), std::string::npos) << entry;
}

// The program's own hidden files never go on the disc; other hidden files
// and folders do.
TEST_F(ImageTest, ProgramsOwnFilesNeverGoOnTheDisc) {
    cd_.write(".plinthar.lock", "");
    cd_.write(".plinthar-commit.journal", "journal");
    cd_.write(".plinthar-0123456789abcdef.tmp", "half an image");
    cd_.write("SETUP/.plinthar-fedcba9876543210.tmp", "");
    cd_.write(".git/config", "[core]");
    cd_.write(".DS_Store", "");
    ASSERT_TRUE(disc::WriteImage(request_).written);
    const std::string image = "'" + request_.output + "'";
    for (const std::string& tree : {std::string(), std::string("-read_fs norock ")}) {
        std::string command = "LC_ALL=C.UTF-8 xorriso ";
        command += tree;
        command += "-indev " + image + " -find /";
        const std::set<std::string> listed = Listed(Shell(command));
        for (const char* own :
             {"/.plinthar.lock", "/.plinthar-commit.journal", "/.plinthar-0123456789abcdef.tmp",
              "/SETUP/.plinthar-fedcba9876543210.tmp"})
            EXPECT_EQ(listed.count(own), 0u) << tree << own;
        for (const char* other : {"/.git/config", "/.DS_Store", "/SETUP/SETUP.EXE"})
            EXPECT_EQ(listed.count(other), 1u) << tree << other;
    }
}

// The check's depth note names the first folder that the image moves in its
// plain ISO 9660 tree, as read back: files above it stay in place there,
// files in it do not.
TEST_F(ImageTest, DepthNoteNamesTheFirstFolderTheImageRelocates) {
    cd_.write("1/2/3/4/5/6/7/SEVEN.TXT", "7");
    cd_.write("1/2/3/4/5/6/7/8/EIGHT.TXT", "8");
    cd_.write("1/2/3/4/5/6/7/8/9/NINE.TXT", "9");
    disc::DiscCheck check;
    check.root = cd_.root();
    const disc::DiscFindings found = disc::CheckDiscFolder(check);
    const std::string noted = "disc: \"1/2/3/4/5/6/7/8\" lies at level 9";
    ASSERT_EQ(std::count_if(found.notes.begin(), found.notes.end(),
                            [&](const std::string& n) { return n.starts_with(noted); }),
              1);

    ASSERT_TRUE(disc::WriteImage(request_).written);
    const std::set<std::string> plain = Listed(
        Shell("LC_ALL=C.UTF-8 xorriso -read_fs ecma119 -indev '" + request_.output + "' -find /"));
    EXPECT_EQ(plain.count("/1/2/3/4/5/6/7/SEVEN.TXT"), 1u);
    EXPECT_EQ(plain.count("/1/2/3/4/5/6/7/8/EIGHT.TXT"), 0u);
    EXPECT_EQ(plain.count("/1/2/3/4/5/6/7/8/9/NINE.TXT"), 0u);
}

TEST_F(ImageTest, LargerThanTheDiscIsRefusedBeforeAByteIsWritten) {
    request_.capacity = kMegabyte;
    const disc::ImageResult result = disc::WriteImage(request_);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error, "the image would be " + disc::GroupedNumber(result.bytes) +
                                " bytes; the disc holds 1,048,576");
    // The size is filled in on refusal too. The message above is built from it, so its value needs
    // a check of its own.
    EXPECT_GT(result.bytes, 3 * kMegabyte);
    EXPECT_TRUE(platform_test::Entries(out_.path()).empty());
}

TEST_F(ImageTest, FailurePartWayLeavesNeitherImageNorTemporaryFile) {
    out_.write("cd.iso", OlderImage());  // stays as it was
    std::size_t written = 0;
    request_.write = [&written](int fd, const void* bytes, std::size_t size) -> ssize_t {
        if (written > kMegabyte) {
            errno = ENOSPC;
            return -1;
        }
        written += size;
        return ::write(fd, bytes, size);
    };
    const disc::ImageResult result = disc::WriteImage(request_);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error, "cannot write " + request_.output + ": No space left on device");
    EXPECT_EQ(platform_test::Entries(out_.path()), std::set<std::string>{"cd.iso"});
    EXPECT_EQ(platform_test::ReadAll(request_.output), OlderImage());
}

// Cancel part-way, from the progress as a window's button would: the
// older image stays, and no temporary is left.
TEST_F(ImageTest, CancelPartWayLeavesNeitherImageNorTemporaryFile) {
    out_.write("cd.iso", OlderImage());
    std::atomic<bool> cancel{false};
    request_.cancel = &cancel;
    request_.progress = [&cancel](std::uint64_t written, std::uint64_t) {
        if (written > kMegabyte) cancel.store(true);
    };
    const disc::ImageResult result = disc::WriteImage(request_);
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(platform_test::Entries(out_.path()), std::set<std::string>{"cd.iso"});
    EXPECT_EQ(platform_test::ReadAll(request_.output), OlderImage());
}

// A name that Joliet cannot hold as it is: the image read back lacks it,
// and the command fails naming it, leaving the older image as it was. The
// library's warnings reach the author.
TEST_F(ImageTest, ATreeThatLacksAFileFailsTheImage) {
    out_.write("cd.iso", OlderImage());
    cd_.write("a:b.txt", "colon");
    fs::create_symlink("plinthr.ini", cd_.path() / "link");
    const disc::ImageResult result = disc::WriteImage(request_);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error,
              "the image read back differs from the folder: the Joliet tree (what Windows "
              "reads): lacks \"a:b.txt\"; holds \"a_b.txt\", which the folder does not");
    EXPECT_EQ(platform_test::ReadAll(request_.output), OlderImage());
    EXPECT_EQ(platform_test::Entries(out_.path()), std::set<std::string>{"cd.iso"});
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].find("/link to Joliet tree"), std::string::npos)
        << result.warnings[0];
}

// With a fixed time (SOURCE_DATE_EPOCH), the same folder gives the same
// bytes, a second later and with its files read and changed in their
// attributes; the volume's times are the fixed one.
TEST_F(ImageTest, WithAFixedTimeTwoRunsGiveTheSameBytes) {
    cd_.write("1/2/3/4/5/6/7/8/9/deep.txt", "relocated");
    request_.fixedTime = 1700000000;  // 2023-11-14 22:13:20 UTC
    ASSERT_TRUE(disc::WriteImage(request_).written);
    const std::string first = platform_test::ReadAll(request_.output);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    fs::permissions(cd_.path() / "plinthr.ini", fs::perms::owner_exec, fs::perm_options::add);
    fs::permissions(cd_.path() / "plinthr.ini", fs::perms::owner_exec, fs::perm_options::remove);
    request_.output = (out_.path() / "again.iso").string();
    ASSERT_TRUE(disc::WriteImage(request_).written);
    const std::string second = platform_test::ReadAll(request_.output);
    ASSERT_EQ(first.size(), second.size());
    const auto differ = std::mismatch(first.begin(), first.end(), second.begin());
    EXPECT_TRUE(differ.first == first.end())
        << "first difference at byte " << differ.first - first.begin();
    EXPECT_EQ(first.substr(16 * kSector + 813, 16), "2023111422132000");  // created
    EXPECT_EQ(first.substr(16 * kSector + 830, 16), "2023111422132000");  // modified
}

// The image goes past the page cache where the file system allows it, and
// through it where a write refuses that (EINVAL): the same bytes either way,
// the last piece included, which is not a whole number of blocks.
TEST_F(ImageTest, WrittenPastTheCacheOrThroughItGivesTheSameBytes) {
    request_.fixedTime = 1700000000;
    auto direct = [](int fd) { return (::fcntl(fd, F_GETFL) & O_DIRECT) != 0; };
    std::size_t directWrites = 0, refused = 0;
    request_.write = [&](int fd, const void* bytes, std::size_t size) -> ssize_t {
        directWrites += direct(fd) ? 1 : 0;
        return ::write(fd, bytes, size);
    };
    const disc::ImageResult first = disc::WriteImage(request_);
    ASSERT_TRUE(first.written) << first.error;
    ASSERT_NE(first.bytes % 4096, 0u);
    const int probe = ::open(out_.path().c_str(), O_TMPFILE | O_WRONLY | O_DIRECT, 0600);
    if (probe >= 0) {
        ::close(probe);
        EXPECT_GT(directWrites, 0u) << "the file system takes O_DIRECT, the writer did not";
    }

    request_.output = (out_.path() / "buffered.iso").string();
    request_.write = [&](int fd, const void* bytes, std::size_t size) -> ssize_t {
        if (direct(fd)) {
            ++refused;
            errno = EINVAL;
            return -1;
        }
        return ::write(fd, bytes, size);
    };
    const disc::ImageResult second = disc::WriteImage(request_);
    ASSERT_TRUE(second.written) << second.error;
    EXPECT_EQ(refused, directWrites > 0 ? 1u : 0u);
    EXPECT_EQ(platform_test::ReadAll(request_.output),
              platform_test::ReadAll((out_.path() / "cd.iso").string()));
}

// What a writer killed outright left beside the output goes with the next
// image; a running writer's temporary, and a Finish's, stay.
TEST_F(ImageTest, StaleTemporariesOfGoneWritersAreSwept) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    // A writer that ended and that nothing reaped (its starter killed, and
    // the system's first process not collecting it) is gone too.
    const pid_t zombie = fork();
    if (zombie == 0) _exit(0);
    ASSERT_GT(zombie, 0);
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(zombie), &ended, WEXITED | WNOWAIT), 0);
    const std::string stale = ".plinthar-image-" + std::to_string(gone) + "-0123456789abcdef.tmp";
    const std::string unreaped =
        ".plinthar-image-" + std::to_string(zombie) + "-0123456789abcdef.tmp";
    const std::string running =
        ".plinthar-image-" + std::to_string(getpid()) + "-fedcba9876543210.tmp";
    const std::string finish = ".plinthar-0123456789abcdef.tmp";
    for (const std::string& name : {stale, unreaped, running, finish}) out_.write(name, "left");
    // A temporary in the CD folder is never put on the disc.
    cd_.write(stale, "left");
    const disc::ImageResult result = disc::WriteImage(request_);
    ASSERT_TRUE(result.written) << result.error;
    EXPECT_EQ(platform_test::Entries(out_.path()),
              (std::set<std::string>{"cd.iso", running, finish}));
    ASSERT_EQ(waitpid(zombie, nullptr, 0), zombie);
    const std::string listed =
        Shell("LC_ALL=C.UTF-8 xorriso -indev '" + request_.output + "' -find /");
    EXPECT_EQ(listed.find(".plinthar"), std::string::npos) << listed;

    // The sweep of any run (a Finish, a burn's) takes an unlocked leftover
    // of its own naming, but never a running writer's image: a burn holds
    // its finished image under that name, unlocked, before it opens it.
    platform::RemoveStaleTemporaryFiles(out_.path());
    EXPECT_EQ(platform_test::Entries(out_.path()), (std::set<std::string>{"cd.iso", running}));
}

TEST(VolumeLabel, JolietHoldsItAsTyped) {
    const std::pair<std::string, std::string> cases[] = {
        {"Our CD Men\xC3\xBC", "Our CD Men\xC3\xBC"},
        {"  my disc  ", "my disc"},
        {"a\tb\x7F"
         "c",
         "abc"},
        {"Holiday pictures 2026", "Holiday pictures"},  // 16, and no space left at the end
        {std::string(15, 'x') + "\xF0\x9F\x98\x80", std::string(15, 'x')},  // no half character
        {std::string(14, 'x') + "\xF0\x9F\x98\x80", std::string(14, 'x') + "\xF0\x9F\x98\x80"},
        {"", "CD"},
        {"   ", "CD"},
    };
    for (const auto& [text, label] : cases) EXPECT_EQ(disc::JolietLabel(text), label) << text;
}

TEST(VolumeLabel, MadeValidForIso9660) {
    // Other characters in a row become one "_", none stays at either end, and a text that leaves
    // nothing becomes "CD". In the last case 31 "X", "_" and "Y" make 33 characters; cutting to 32
    // leaves "_" at the end, and dropping it gives 31.
    const std::pair<std::string, std::string> cases[] = {
        {"Our CD Men\xC3\xBC", "OUR_CD_MENU"},
        {"  --a  b--  ", "A_B"},
        {"\xC3\x87"
         "a va ? Tr\xC3\xA8s bien!",
         "CA_VA_TRES_BIEN"},
        {"", "CD"},
        {"\xE2\x98\x85", "CD"},
        {std::string(40, 'x'), std::string(32, 'X')},
        {std::string(31, 'x') + " y", std::string(31, 'X')},  // no "_" left at the end
    };
    for (const auto& [text, label] : cases) EXPECT_EQ(disc::VolumeLabel(text), label) << text;
}

}  // namespace
