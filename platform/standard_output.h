#pragma once
// A program's answer on standard output counts only when it arrived: a full
// disk or a closed pipe is an error of the run, as the system's own command
// line tools treat it.

namespace platform {

// Flushes and closes standard output. False, after saying so on standard
// error ("PROGRAM: write error: No space left on device"), when what was
// written did not all reach it. Called last, once nothing more is written.
bool CloseStandardOutput(const char* program);

}  // namespace platform
