// The disc image writer that `plinthar-preview --image` starts once its
// check has passed: no toolkit, only the image (image_writer_process.h).
#include <cstdio>
#include <cstdlib>

#include "disc/image_writer_process.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("plinthar-image-writer is started by plinthar-preview, not by hand\n", stderr);
        return 2;
    }
    return disc::ServeImageWriter(std::atoi(argv[1]), std::atoi(argv[2]));
}
