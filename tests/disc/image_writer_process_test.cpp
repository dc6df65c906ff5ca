#include "disc/image_writer_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "disc/autorun.h"
#include "support/folder.h"

namespace {

namespace fs = std::filesystem;
using disc::testing::Folder;

constexpr std::uint64_t kMegabyte = 1 << 20;

class ImageProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cd_.write("plinthr.ini", "menu\r\n");
        cd_.write("SETUP/SETUP.EXE", std::string(70000, 'x'));
        cd_.sparse("VIDEO.MPG", 3 * kMegabyte);
        request_.root = cd_.root();
        request_.label = "Our CD menu";
        request_.autorun = disc::ComposeAutorun("\\SETUP\\SETUP.EXE");
        request_.fixedTime = 1700000000;
    }

    std::string Output(const std::string& name) const { return (out_.path() / name).string(); }

    Folder cd_;
    Folder out_;
    disc::ImageRequest request_;
};

// The writer's process gives what WriteImage gives in this one: the same
// bytes, and every field of the result, whether written or failed with the
// library's warnings.
TEST_F(ImageProcessTest, GivesWhatTheWriterGivesInThisProcess) {
    struct Case {
        const char* name;
        std::uint64_t capacity;
        bool unreadableName;  // a name the Joliet tree cannot hold: read back, it fails
        bool copied;          // the whole image was written before the result
    };
    const Case cases[] = {{"written", 0, false, true},
                          {"larger than the disc", kMegabyte, false, false},
                          {"read back", 0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.unreadableName) {
            cd_.write("a:b.txt", "colon");
            fs::create_symlink("plinthr.ini", cd_.path() / "link");
        }
        request_.capacity = c.capacity;
        request_.output = Output("cd.iso");
        const disc::ImageResult here = disc::WriteImage(request_);
        const std::string bytes = here.written ? platform_test::ReadAll(request_.output) : "";
        fs::remove(request_.output);
        std::vector<std::uint64_t> told;
        request_.progress = [&told](std::uint64_t written, std::uint64_t) {
            told.push_back(written);
        };
        const disc::ImageResult there = disc::WriteImageInProcess(request_, PLINTHAR_IMAGE_WRITER);
        request_.progress = nullptr;

        EXPECT_EQ(there.written, here.written);
        EXPECT_EQ(there.cancelled, here.cancelled);
        EXPECT_EQ(there.error, here.error);
        EXPECT_EQ(there.bytes, here.bytes);
        EXPECT_EQ(there.label, here.label);
        EXPECT_EQ(there.warnings, here.warnings);
        if (here.written) {
            EXPECT_EQ(platform_test::ReadAll(request_.output), bytes);
        }
        EXPECT_EQ(told.empty() ? 0 : told.back(), c.copied ? here.bytes : 0);
        EXPECT_EQ(fs::exists(request_.output), here.written);
        fs::remove(request_.output);
    }
}

// A writer that cannot be started, or that ends without a result, fails
// the image with a message.
TEST_F(ImageProcessTest, AWriterThatIsMissingOrEndsFailsTheImage) {
    request_.output = Output("cd.iso");
    const std::string missing = (out_.path() / "no-writer").string();
    disc::ImageResult result = disc::WriteImageInProcess(request_, missing);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error,
              "cannot start the image writer " + missing + ": No such file or directory");

    // Killed outright as it writes: its temporary file tells its process.
    request_.progress = [this](std::uint64_t, std::uint64_t) {
        for (const auto& e : fs::directory_iterator(out_.path())) {
            const std::string name = e.path().filename().string();
            if (name.rfind(".plinthar-image-", 0) == 0)
                ::kill(std::stoi(name.substr(std::string(".plinthar-image-").size())), SIGKILL);
        }
    };
    result = disc::WriteImageInProcess(request_, PLINTHAR_IMAGE_WRITER);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error, "the image writer was ended by signal 9 (Killed)");
    EXPECT_FALSE(fs::exists(request_.output));
}

}  // namespace
