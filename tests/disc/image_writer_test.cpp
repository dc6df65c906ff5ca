#include "disc/image_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "disc/autorun.h"
#include "disc/disc_kind.h"
#include "disc/volume_label.h"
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
    bytes.replace(16 * kSector, 7, "\x01" "CD001" "\x01");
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
        request_.label = "OUR_CD_MENU_OF_THE_YEAR_2026";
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

    // The label in the primary descriptor (sector 16) and, its first 16
    // characters in UCS-2, in the Joliet one (sector 17).
    const std::string bytes = platform_test::ReadAll(request_.output);
    EXPECT_EQ(bytes.substr(16 * kSector + 40, 32), "OUR_CD_MENU_OF_THE_YEAR_2026    ");
    std::string joliet;
    for (char c : std::string("OUR_CD_MENU_OF_T")) joliet += std::string{'\0', c};
    EXPECT_EQ(bytes.substr(17 * kSector, 1), "\x02");
    EXPECT_EQ(bytes.substr(17 * kSector + 40, 32), joliet);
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
    for (const std::string& entry : Tree(cd_.path())) EXPECT_EQ(entry.find(".plinthar"), std::string::npos) << entry;
}

TEST_F(ImageTest, LargerThanTheDiscIsRefusedBeforeAByteIsWritten) {
    request_.capacity = kMegabyte;
    const disc::ImageResult result = disc::WriteImage(request_);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error, "the image would be " + disc::GroupedNumber(result.bytes) +
                                " bytes; the disc holds 1,048,576");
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

TEST(VolumeLabel, MadeValidForIso9660) {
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
