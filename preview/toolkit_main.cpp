// The preview's window and its picture: the part of the program that needs
// the toolkit's Gui and Widgets, opened by the program only for them.
#include <QApplication>
#include <QWindow>
#include <type_traits>

#include "preview/command_line.h"
#include "preview/command_run.h"
#include "preview/drawing/decoded_bitmaps.h"
#include "preview/snapshot_command.h"
#include "preview/toolkit_start.h"
#include "preview/window/preview_window.h"
#include "widgets/app_font.h"
#include "widgets/app_style.h"
#include "widgets/artwork.h"
#include "widgets/exit_after_expose.h"
#include "widgets/gui_start.h"
#include "widgets/runtime_dir.h"

namespace {

using Mode = preview::PreviewOptions::Mode;

int ShowWindow(const preview::PreviewOptions& options) {
    QApplication::setWindowIcon(widgets::ProgramIcon());
    preview::PreviewWindow window(preview::LoadMenuDocument(options.file), nullptr,
                                  options.arrange);
    window.show();
    widgets::ExitAfterFirstExpose exitAfterExpose;
    if (widgets::ExitAfterFirstExpose::requested())
        window.windowHandle()->installEventFilter(&exitAfterExpose);
    return QApplication::exec();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int PlintharPreviewWithToolkit(
    char** argv, preview::PreviewOptions* options) {
    static_assert(std::is_same_v<decltype(&PlintharPreviewWithToolkit), preview::ToolkitEntry>);
    if (options->mode == Mode::Window) {
        if (!widgets::PrepareGuiStart("plinthar-preview")) return 1;
    } else {
        // The picture needs no display.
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
    options->file = preview::MenuFile(*options);
    if (options->mode == Mode::Window) return ShowWindow(*options);
    // A picture that did not reach standard output is not written (1).
    return preview::RunCommand(
        [&](QTextStream&, QTextStream& err) {
            return preview::RunSnapshot(options->file, options->snapshot, err);
        },
        1);
}
