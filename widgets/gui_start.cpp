#include "widgets/gui_start.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "widgets/runtime_dir.h"

namespace widgets {

namespace {

const char* g_program = "";
QtMessageHandler g_previousHandler = nullptr;

void TellDisplayNeeded(const QString& why) {
    std::fprintf(stderr,
                 "%s: cannot open its window: %s.\n"
                 "It is a desktop program and needs a graphical display. Start it from a\n"
                 "desktop session, or give it a virtual one with xvfb-run (package xvfb):\n"
                 "    xvfb-run -a %s [CD-FOLDER]\n",
                 g_program, qPrintable(why), g_program);
    std::fflush(stderr);
}

bool g_displayUnreachable = false;

// The toolkit ends the program when no platform plugin starts. When that is
// because the display cannot be reached, say what is needed in place of its
// advice to reinstall; any other cause (a library missing) keeps its words.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool platformMessage =
        context.category && std::strncmp(context.category, "qt.qpa.", 7) == 0;
    if (platformMessage && message.contains(QLatin1String("could not connect to display")))
        g_displayUnreachable = true;
    if (g_displayUnreachable) {
        if (type == QtFatalMsg) {
            TellDisplayNeeded(QStringLiteral("the display %1 could not be reached")
                                  .arg(qEnvironmentVariable("DISPLAY")));
            std::_Exit(1);
        }
        // The plugin loader's own account of the same failure.
        if (platformMessage && std::strcmp(context.category, "qt.qpa.plugin") == 0) return;
    }
    if (g_previousHandler) g_previousHandler(type, context, message);
}

}  // namespace

bool PrepareGuiStart(const char* program) {
    g_program = program;
    PrepareRuntimeDirectory();
    // A platform named in the environment (offscreen, wayland ...) is the
    // user's choice; otherwise a window needs an X or Wayland display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        TellDisplayNeeded(QStringLiteral("no display is set (DISPLAY is empty)"));
        return false;
    }
    g_previousHandler = qInstallMessageHandler(OnMessage);
    return true;
}

}  // namespace widgets
