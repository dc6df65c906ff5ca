#pragma once
// The disc image of a CD folder: ISO 9660 with the Joliet names Windows
// reads and the Rock Ridge names other systems read, written by libisofs.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

namespace disc {

struct ImageRequest {
    std::string root;    // native: the CD folder, written whole
    std::string output;  // native: the image; written beside it first, renamed at the end
    std::string label;   // a valid label (VolumeLabel)
    // An autorun.inf to add at the image's root (the folder holds none);
    // empty for none.
    std::string autorun;
    std::uint64_t capacity = 0;  // bytes the disc holds; 0: any size
    // Told of the bytes written so far and of the whole, after each piece.
    std::function<void(std::uint64_t written, std::uint64_t total)> progress;
    // Writes one piece to the file, as write(2) does; for tests to fail it.
    std::function<ssize_t(int fd, const void* bytes, std::size_t size)> write;
};

struct ImageResult {
    bool written = false;
    std::string error;        // why not, for the author
    std::uint64_t bytes = 0;  // the image's size, known before a byte is written
};

// Writes the image, or nothing: on any failure, and on a signal that ends
// the program, neither the image nor its temporary file is left. An image
// larger than `capacity` is refused before a byte is written. The folder is
// read through the CD walker: the program's own hidden files, and the output
// itself, are left out.
ImageResult WriteImage(const ImageRequest& request);

}  // namespace disc
