#pragma once
// Where the image writer program is: beside the program in a build, in the
// program's library folder once installed.

#include <string>

namespace preview {

// The writer's path; where an installation puts it when it is in neither
// place, so that starting it says what is missing.
std::string ImageWriterProgram();

}  // namespace preview
