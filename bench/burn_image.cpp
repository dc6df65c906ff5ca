// The burn and the verify of the disc layer on their own, for the burn
// benchmark (bench/burn_bench.sh) to time against the references:
//   burn_image IMAGE DRIVE            burns IMAGE to DRIVE, not verified
//   burn_image --verify IMAGE DRIVE   only reads DRIVE back against IMAGE
// Exit status 0 when done, 1 otherwise (the reason on standard error).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "disc/disc_burner.h"

int main(int argc, char** argv) {
    const bool verifyOnly = argc == 4 && std::string(argv[1]) == "--verify";
    if (argc != 3 && !verifyOnly) {
        std::fprintf(stderr, "usage: burn_image [--verify] IMAGE DRIVE\n");
        return 2;
    }
    const char* image = argv[argc - 2];
    const std::string drive = argv[argc - 1];
    const int fd = ::open(image, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(image);
        return 1;
    }
    std::string reason;
    if (verifyOnly) {
        const disc::VerifyResult r = disc::VerifyDisc(drive, fd);
        if (!r.same) reason = r.reason;
    } else {
        disc::BurnRequest request;
        request.drive = drive;
        request.image = fd;
        request.verify = false;
        const disc::BurnResult r = disc::BurnImage(request);
        if (r.outcome != disc::BurnOutcome::Burnt) reason = r.reason;
    }
    ::close(fd);
    if (reason.empty()) return 0;
    std::fprintf(stderr, "burn_image: %s: %s\n", drive.c_str(), reason.c_str());
    return 1;
}
