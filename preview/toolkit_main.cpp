// The preview's window and its picture: the part of the program that needs
// the toolkit's Gui and Widgets, opened by the program only for them.
#include <QApplication>
#include <QDBusConnection>
#include <QThread>
#include <QWindow>
#include <optional>
#include <type_traits>

#include "preview/command_line.h"
#include "preview/command_run.h"
#include "preview/drawing/decoded_bitmaps.h"
#include "preview/snapshot_command.h"
#include "preview/toolkit_start.h"
#include "preview/window/preview_window.h"
#include "preview/work_aside.h"
#include "widgets/app_font.h"
#include "widgets/app_style.h"
#include "widgets/artwork.h"
#include "widgets/exit_after_expose.h"
#include "widgets/gui_start.h"
#include "widgets/runtime_dir.h"

namespace {

using Mode = preview::PreviewOptions::Mode;

int ShowWindow(const preview::PreviewOptions& options, const preview::MenuDocument& menu) {
    QApplication::setWindowIcon(widgets::ProgramIcon());
    preview::PreviewWindow window(menu, nullptr, options.arrange);
    window.show();
    widgets::ExitAfterFirstExpose exitAfterExpose;
    if (widgets::ExitAfterFirstExpose::requested())
        window.windowHandle()->installEventFilter(&exitAfterExpose);
    return QApplication::exec();
}

// What the window waits for before its first frame but can be had beside the
// toolkit's own set-up, each on a thread of its own. From the start, while
// the application object is made: the font configuration read, and the
// session bus, which the menu bar (for a desktop's global menu) and the
// accessibility bridge reach first, each waiting for the connection (the bus
// library needs no application object). Once the object is made: the menu
// and its bitmaps read and decoded, as the image reader looks for its
// plugins in the folders the object knows.
class WindowWorkAside {
  public:
    explicit WindowWorkAside(const QString& file)
        : fonts_(widgets::ReadFontConfiguration),
          menu_([this, file] { document_ = preview::LoadMenuDocument(file); }),
          bus_([] { QDBusConnection::sessionBus(); }) {
        // The toolkit takes the first thread that asks for its own data as
        // the main one: this one asks before the bus's does.
        QThread::currentThread();
        fonts_.release();
        bus_.release();
    }

    // The application object is made.
    void release() { menu_.release(); }
    // Before the application's font is set.
    void fontsRead() { fonts_.finish(); }
    preview::MenuDocument takeMenu() {
        menu_.finish();
        return std::move(document_);
    }
    // Before the application object goes.
    void finish() { bus_.finish(); }

  private:
    preview::WorkAside fonts_;
    preview::MenuDocument document_;
    preview::WorkAside menu_;
    preview::WorkAside bus_;
};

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
    options->file = preview::MenuFile(*options);
    std::optional<WindowWorkAside> aside;
    if (options->mode == Mode::Window) aside.emplace(options->file);
    // The arguments are the preview's own: the toolkit is given none of them,
    // so a FILE that looks like one of its options stays a file.
    int toolkitArgc = 1;
    widgets::PreferWholePixelScaling();
    QApplication app(toolkitArgc, argv);
    if (aside) {
        aside->release();
        aside->fontsRead();
    }
    widgets::SetApplicationFont();
    widgets::SetApplicationStyle();
    if (aside) {
        const int status = ShowWindow(*options, aside->takeMenu());
        aside->finish();
        return status;
    }
    // A picture that did not reach standard output is not written (1).
    return preview::RunCommand(
        [&](QTextStream&, QTextStream& err) {
            return preview::RunSnapshot(options->file, options->snapshot, err);
        },
        1);
}
