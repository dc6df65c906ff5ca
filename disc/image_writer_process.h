#pragma once
// The disc image written by a program of its own: a process that loads no
// toolkit and holds nothing but the image's trees, so that a command's
// memory is the writer's and not the writer's plus the toolkit's. The
// request goes to it, and its progress and result come back, over a socket.

#include <string>

#include "disc/image_writer.h"

namespace disc {

// Writes the image as WriteImage does, in the program `writer`, which runs
// ServeImageWriter; `request.progress` is told on this thread as the image
// is written. Ended by SIGTERM, SIGINT or SIGHUP meanwhile, the writer is
// ended by the same signal (it leaves nothing behind) and then this
// process is; ended outright, this process takes the writer with it.
// `request.cancel` and `request.write` stay with WriteImage.
ImageResult WriteImageInProcess(const ImageRequest& request, const std::string& writer);

// The writer program's work: reads the request from `socket`, writes the
// image, tells the progress and the result. `parent` is the process that
// started it, which the writer does not outlive. The exit status: 0 when
// the request was read and answered.
int ServeImageWriter(int parent, int socket);

}  // namespace disc
