#pragma once
// The disc image of a CD folder: ISO 9660 with the Joliet names Windows
// reads and the Rock Ridge names other systems read, written by libisofs.

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace disc {

struct ImageRequest {
    std::string root;    // native: the CD folder, written whole
    std::string output;  // native: the image; written beside it first, renamed at the end
    // The label as the author gave it (UTF-8): ISO 9660 holds it made valid
    // (VolumeLabel), Joliet as typed (JolietLabel).
    std::string label;
    // An autorun.inf to add at the image's root (the folder holds none);
    // empty for none.
    std::string autorun;
    std::uint64_t capacity = 0;  // bytes the disc holds; 0: any size
    // Seconds since 1970 (SOURCE_DATE_EPOCH): with it, the same folder
    // gives the same image, byte for byte, on every run.
    std::optional<std::int64_t> fixedTime;
    // Told of the bytes written so far and of the whole, after each piece.
    std::function<void(std::uint64_t written, std::uint64_t total)> progress;
    // Set from any thread to stop: nothing is left, as on a failure.
    const std::atomic<bool>* cancel = nullptr;
    // Writes one piece to the file, as write(2) does; for tests to fail it.
    std::function<ssize_t(int fd, const void* bytes, std::size_t size)> write;
};

struct ImageResult {
    bool written = false;
    bool cancelled = false;   // stopped through the request's `cancel`
    std::string error;        // why not, for the author
    std::uint64_t bytes = 0;  // the image's size, known before a byte is written
    std::string label;        // the label Windows shows (the Joliet one)
    // What libisofs warned of, written or not, for the author.
    std::vector<std::string> warnings;
};

// Writes the image, or nothing: on any failure, and on a signal that ends
// the program, neither the image nor its temporary file is left. An output
// that ImageOutputProblem refuses, and an image larger than `capacity`,
// are refused before a byte is written. The image is read back before it
// takes the output's name: a tree of it that lacks a file of the folder
// fails it. The folder is read through the CD walker: the program's own
// hidden files, and the output itself, are left out; the temporaries that
// killed writers left beside the output are removed.
ImageResult WriteImage(const ImageRequest& request);

}  // namespace disc
