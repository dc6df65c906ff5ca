#include "preview/command_run.h"

#include <QFile>
#include <cstdio>

#include "platform/standard_output.h"

namespace preview {

int RunCommand(const CommandBody& body, int failure) {
    QString writeError;
    int status = 0;
    {
        QFile output;
        output.open(stdout, QIODevice::WriteOnly);
        QTextStream out(&output);
        QTextStream err(stderr);
        status = body(out, err);
        out.flush();
        if (output.error() != QFileDevice::NoError) writeError = output.errorString();
    }
    // A run that ended with that very status has said why already (a picture
    // for standard output that could not be written).
    if (status == failure) return status;
    if (!writeError.isEmpty()) {
        std::fprintf(stderr, "plinthar-preview: write error: %s\n", qPrintable(writeError));
        return failure;
    }
    return platform::CloseStandardOutput("plinthar-preview") ? status : failure;
}

}  // namespace preview
