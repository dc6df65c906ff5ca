// The preview: the menu of a Menu Definition File in a window, or, with an
// option, its check, its picture, its disc image or its burn without a
// display. The commands without a window run on Qt Core alone; the window
// and the picture are in the toolkit's module (toolkit_start.h).
#include <unistd.h>

#include <QCoreApplication>
#include <QTextStream>
#include <csignal>

#include "preview/check/image_command.h"
#include "preview/command_line.h"
#include "preview/command_run.h"
#include "preview/toolkit_start.h"
#include "widgets/program_arguments.h"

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

// A mode without a window; its status, or `failure` when what it wrote
// did not all reach standard output.
int RunCommand(const preview::PreviewOptions& options, int failure) {
    return preview::RunCommand(
        [&](QTextStream& out, QTextStream& err) { return RunMode(options, out, err); }, failure);
}

}  // namespace

int main(int argc, char** argv) {
    preview::PreviewOptions options =
        preview::ParsePreviewOptions(widgets::ProgramArguments(argc, argv));
    if (options.mode == Mode::Help || options.mode == Mode::Version || options.mode == Mode::Error)
        return RunCommand(options, 1);
    // The drives need no menu and no toolkit.
    if (options.mode == Mode::ListDrives) return RunCommand(options, 1);
    if (options.mode == Mode::Window || options.mode == Mode::Snapshot)
        return preview::RunWithToolkit(argv, options);

    // The check, the image and the burn need no display and no Gui.
    int coreArgc = 1;
    QCoreApplication app(coreArgc, argv);
    options.file = preview::MenuFile(options);
    // A report that did not reach standard output fails the run (2), not
    // the menu.
    return RunCommand(options, 2);
}
