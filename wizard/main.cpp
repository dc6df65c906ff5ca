// The wizard: one window, loaded and then shown; the program ends when it closes.
#include <QApplication>
#include <QWindow>

#include "widgets/app_font.h"
#include "widgets/app_style.h"
#include "widgets/artwork.h"
#include "widgets/display_transfer.h"
#include "widgets/exit_after_expose.h"
#include "wizard/form1.h"
#include "widgets/qt_host.h"

int main(int argc, char** argv) {
    wizard::PreferSocketTransfer();
    QApplication app(argc, argv);
    wizard::SetApplicationFont();
    wizard::SetApplicationStyle();
    QApplication::setWindowIcon(wizard::ProgramIcon());

    wizard::QtHost host;
    wizard::Form1 window(host);
    window.Load();
    window.show();
    wizard::ExitAfterFirstExpose exitAfterExpose;
    if (wizard::ExitAfterFirstExpose::requested())
        window.windowHandle()->installEventFilter(&exitAfterExpose);
    return app.exec();
}
