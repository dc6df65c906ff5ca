#pragma once
// Reading a file that the author names, which may be anything: a FIFO or a
// device would block the program or never end, and a huge file would take
// all memory. Only a regular file is read, and only up to a limit.

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// A Menu Definition File of twenty buttons holds a few kilobytes; anything
// far larger is not one, and is not read into memory.
inline constexpr std::uint64_t kLargestDefinitionFile = 16u << 20;

struct WholeFile {
    bool ok = false;
    std::string bytes;
    std::uint64_t size = 0;  // the file's size as the system reports it
    std::string problem;     // why it was not read, as the end of a sentence
};

// The whole content of the regular file `path` (links followed). The open
// never waits (a FIFO without writer, a terminal); a file that is not a
// regular one, or that holds more than `limit` bytes, is refused unread.
WholeFile ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit);

// Why a file of more than `limit` bytes is refused unread, as the end of a
// sentence.
std::string TooLargeProblem(std::uint64_t limit);

// The first `count` bytes of the regular file `path` (all of a shorter one),
// and its size: a bitmap's header, a definition file's title line. A read
// that fails says so, rather than passing for a short file.
WholeFile ReadFileStart(const std::filesystem::path& path, std::size_t count);

}  // namespace platform
