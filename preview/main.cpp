// The preview: the menu of a Menu Definition File in a window, or, with an
// option, its check or its picture without a display.
#include <QApplication>
#include <QTextStream>
#include <QWindow>
#include <cstdio>

#include "preview/command_line.h"
#include "preview/menu_document.h"
#include "preview/preview_window.h"
#include "widgets/app_font.h"
#include "widgets/artwork.h"
#include "widgets/exit_after_expose.h"

int main(int argc, char** argv) {
    if (preview::RunsWithoutWindow(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    widgets::SetApplicationFont();

    const preview::PreviewOptions options = preview::ParsePreviewOptions(QApplication::arguments());
    QTextStream out(stdout);
    QTextStream err(stderr);
    using Mode = preview::PreviewOptions::Mode;
    switch (options.mode) {
        case Mode::Help:
        case Mode::Error:
            return preview::RunHelpOrError(options, out, err);
        case Mode::Check:
            return preview::RunCheck(options.file, out);
        case Mode::Snapshot:
            return preview::RunSnapshot(options.file, options.snapshot, err);
        case Mode::Window:
            break;
    }

    QApplication::setWindowIcon(widgets::ProgramIcon());
    preview::PreviewWindow window(preview::LoadMenuDocument(options.file));
    window.show();
    widgets::ExitAfterFirstExpose exitAfterExpose;
    if (widgets::ExitAfterFirstExpose::requested())
        window.windowHandle()->installEventFilter(&exitAfterExpose);
    return app.exec();
}
