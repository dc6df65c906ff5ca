#pragma once
// The image of a CD folder made to be burnt: written to the temporary
// folder, and its name removed as soon as it is open, so that nothing is
// left of it however the program ends (one that a crash leaves while it is
// being made is removed by a later one).

#include <filesystem>
#include <string>

#include "disc/image_writer.h"
#include "platform/temporary_files.h"

namespace disc {

class TemporaryImage {
  public:
    // Takes a name in `folder` for the image.
    explicit TemporaryImage(
        const std::filesystem::path& folder = std::filesystem::temp_directory_path());
    ~TemporaryImage();
    TemporaryImage(const TemporaryImage&) = delete;
    TemporaryImage& operator=(const TemporaryImage&) = delete;

    // Why no name could be taken; empty when one was.
    const std::string& error() const { return error_; }
    // The image's name while it is made, for a check to leave it out.
    const std::filesystem::path& path() const { return name_.path(); }

    // Writes the image (`request.output` is this one's path). When written,
    // fd() is the image, open for reading, and its name is gone.
    ImageResult Write(ImageRequest request);
    int fd() const { return fd_; }

  private:
    platform::TemporaryFile name_;
    std::string error_;
    int fd_ = -1;
};

}  // namespace disc
