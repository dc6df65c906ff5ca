#pragma once
// Where a disc image may go: a name not yet taken, or a file whose loss
// costs nothing, an older image (or, outside the CD folder, an empty file).
// Never a device, a FIFO, a socket, a folder or a symbolic link, and never
// a file of the CD folder, which the disc holds: files are told apart by
// device and inode, whatever name they are given by.

#include <string>

namespace disc {

// Why the image of the CD folder `root` cannot be written to `output`
// (native paths), for the author: "it is ..."; empty when it can.
std::string ImageOutputProblem(const std::string& output, const std::string& root);

// Whether the regular file `path` is an ISO 9660 image: its first volume
// descriptor, at sector 16, is a primary one.
bool IsDiscImage(const std::string& path);

}  // namespace disc
