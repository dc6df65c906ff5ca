// The preview: the menu of a Menu Definition File in a window, or, with an
// option, its check, its picture, its disc image or its burn without a
// display.
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <QWindow>
#include <csignal>
#include <cstdio>

#include "platform/standard_output.h"
#include "preview/check/image_command.h"
#include "preview/command_line.h"
#include "preview/document/menu_document.h"
#include "preview/window/preview_window.h"
#include "widgets/app_font.h"
#include "widgets/app_style.h"
#include "widgets/artwork.h"
#include "widgets/exit_after_expose.h"
#include "widgets/gui_start.h"
#include "widgets/program_arguments.h"
#include "widgets/runtime_dir.h"

namespace {

// A file-size limit (ulimit -f) would end the program in the middle of an
// image and leave its temporary file: ignored, as the wizard ignores it,
// the write fails with EFBIG, which is told, and the temporary goes. An
// action that the program was started with, other than the default, stays.
void IgnoreFileSizeSignal() {
    struct sigaction now {};
    if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
        now.sa_handler == SIG_DFL)
        ::signal(SIGXFSZ, SIG_IGN);
}

using Mode = preview::PreviewOptions::Mode;

int RunMode(const preview::PreviewOptions& options, QTextStream& out, QTextStream& err) {
    switch (options.mode) {
        case Mode::Check:
            return preview::RunCheck(options.file, out, err, options.disc);
        case Mode::Image:
            IgnoreFileSizeSignal();
            return preview::RunImage(preview::ImageRequestOf(options), out, err);
        case Mode::Snapshot:
            return preview::RunSnapshot(options.file, options.snapshot, err);
        case Mode::Burn:
            return preview::RunBurn(preview::BurnCommandOf(options, isatty(STDERR_FILENO) == 1),
                                    out, err);
        case Mode::ListDrives:
            return preview::RunListDrives(options.drive, out, err);
        case Mode::CopyTo:
            IgnoreFileSizeSignal();
            return preview::RunCopyTo(preview::CopyCommandOf(options, isatty(STDERR_FILENO) == 1),
                                      out, err);
        default:
            return preview::RunHelpOrError(options, out, err);
    }
}

// Every mode but the window; its status, or `failure` when what it wrote did
// not all reach standard output (a full disk, a closed pipe), as said on
// standard error. Its streams end before standard output is closed.
int RunCommand(const preview::PreviewOptions& options, int failure) {
    QString writeError;
    int status = 0;
    {
        QFile output;
        output.open(stdout, QIODevice::WriteOnly);
        QTextStream out(&output);
        QTextStream err(stderr);
        status = RunMode(options, out, err);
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

}  // namespace

int main(int argc, char** argv) {
    preview::PreviewOptions options =
        preview::ParsePreviewOptions(widgets::ProgramArguments(argc, argv));
    if (options.mode == Mode::Help || options.mode == Mode::Version || options.mode == Mode::Error)
        return RunCommand(options, 1);
    // The drives need no menu and no toolkit.
    if (options.mode == Mode::ListDrives) return RunCommand(options, 1);
    if (options.mode == Mode::Window) {
        if (!widgets::PrepareGuiStart("plinthar-preview")) return 1;
    } else {
        // The check and the picture need no display.
        widgets::PrepareRuntimeDirectory();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    // The arguments are the preview's own: the toolkit is given none of them,
    // so a FILE that looks like one of its options stays a file.
    int toolkitArgc = 1;
    widgets::PreferWholePixelScaling();
    QApplication app(toolkitArgc, argv);
    widgets::SetApplicationFont();
    widgets::SetApplicationStyle();
    options.file = preview::MenuFile(options);
    // A report that did not reach standard output fails the run (2), not
    // the menu; a picture that did not is not written (1).
    if (options.mode != Mode::Window)
        return RunCommand(options, options.mode == Mode::Snapshot ? 1 : 2);

    QApplication::setWindowIcon(widgets::ProgramIcon());
    preview::PreviewWindow window(preview::LoadMenuDocument(options.file));
    window.setArranging(options.arrange);
    window.show();
    widgets::ExitAfterFirstExpose exitAfterExpose;
    if (widgets::ExitAfterFirstExpose::requested())
        window.windowHandle()->installEventFilter(&exitAfterExpose);
    return app.exec();
}
