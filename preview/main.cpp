// The preview: the menu of a Menu Definition File in a window, or, with an
// option, its check, its picture, its disc image or its burn without a
// display.
#include <unistd.h>

#include <QApplication>
#include <QTextStream>
#include <QWindow>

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

int main(int argc, char** argv) {
    preview::PreviewOptions options =
        preview::ParsePreviewOptions(widgets::ProgramArguments(argc, argv));
    using Mode = preview::PreviewOptions::Mode;
    if (options.mode == Mode::Help || options.mode == Mode::Version ||
        options.mode == Mode::Error) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return preview::RunHelpOrError(options, out, err);
    }
    if (options.mode == Mode::ListDrives) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return preview::RunListDrives(options.drive, out, err);
    }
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
    if (!options.fileGiven) options.file = preview::DefaultMenuFile();
    if (options.mode == Mode::Check) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return preview::RunCheck(options.file, out, err, options.disc);
    }
    if (options.mode == Mode::Image) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return preview::RunImage(preview::ImageRequestOf(options), out, err);
    }
    if (options.mode == Mode::Burn) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return preview::RunBurn(preview::BurnCommandOf(options, isatty(STDERR_FILENO) == 1), out,
                                err);
    }
    if (options.mode == Mode::Snapshot) {
        QTextStream err(stderr);
        return preview::RunSnapshot(options.file, options.snapshot, err);
    }

    QApplication::setWindowIcon(widgets::ProgramIcon());
    preview::PreviewWindow window(preview::LoadMenuDocument(options.file));
    window.setArranging(options.arrange);
    window.show();
    widgets::ExitAfterFirstExpose exitAfterExpose;
    if (widgets::ExitAfterFirstExpose::requested())
        window.windowHandle()->installEventFilter(&exitAfterExpose);
    return app.exec();
}
