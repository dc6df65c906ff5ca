#include "platform/standard_output.h"

#include <stdio_ext.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

bool CloseStandardOutput(const char* program) {
    // An earlier write that failed leaves the stream's error flag; the close
    // flushes what the buffer still holds and reports its failure.
    const bool pending = __fpending(stdout) != 0;
    const bool failedBefore = std::ferror(stdout) != 0;
    errno = 0;
    const bool closeFailed = std::fclose(stdout) != 0;
    const int error = errno;
    // A standard output closed by the caller, with nothing written to it,
    // lost nothing.
    if (!failedBefore && (!closeFailed || (!pending && error == EBADF))) return true;
    if (closeFailed && error != 0) {
        std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(error));
    } else {
        std::fprintf(stderr, "%s: write error\n", program);
    }
    return false;
}

}  // namespace platform
