#pragma once
// A command of the preview that writes to standard output and error.

#include <QTextStream>
#include <functional>

namespace preview {

using CommandBody = std::function<int(QTextStream& out, QTextStream& err)>;

// Runs `body` on standard output and standard error; its status, or
// `failure` when what it wrote did not all reach standard output (a full
// disk, a closed pipe), as said on standard error. Its streams end before
// standard output is closed.
int RunCommand(const CommandBody& body, int failure);

}  // namespace preview
