#include "disc/temporary_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace disc {

TemporaryImage::TemporaryImage(const std::filesystem::path& folder) {
    platform::RemoveStaleTemporaryFiles(folder);
    // Of the image's naming, which tells its writer: another run's sweep of
    // the folder leaves it while this process lives, locked or not.
    if (const int e = name_.Create(folder, platform::TemporaryKind::Image); e != 0)
        error_ = "cannot write in " + folder.string() + ": " + std::strerror(e);
}

TemporaryImage::~TemporaryImage() {
    if (fd_ >= 0) ::close(fd_);
}

ImageResult TemporaryImage::Write(ImageRequest request) {
    if (!error_.empty()) {
        ImageResult refused;
        refused.error = error_;
        return refused;
    }
    // The writer puts the image in place of the empty file that holds the
    // name, which stays watched until it is removed.
    request.output = name_.path().string();
    ImageResult result = WriteImage(request);
    if (!result.written) return result;
    fd_ = ::open(name_.path().c_str(), O_RDONLY | O_CLOEXEC);
    name_.Remove();
    if (fd_ < 0) {
        result.written = false;
        result.error = "the image cannot be read back: " + std::string(std::strerror(errno));
    }
    return result;
}

}  // namespace disc
