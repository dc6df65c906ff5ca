// The wizard: the command line first, then one window, loaded and shown; the
// program ends when it closes.
#include <QApplication>
#include <QDir>
#include <QWindow>
#include <cstdio>

#include "platform/standard_output.h"
#include "widgets/app_font.h"
#include "widgets/app_style.h"
#include "widgets/artwork.h"
#include "widgets/display_transfer.h"
#include "widgets/exit_after_expose.h"
#include "widgets/gui_start.h"
#include "widgets/program_arguments.h"
#include "widgets/qt_host.h"
#include "wizard/cd_folder_dialog.h"
#include "wizard/command_line.h"
#include "wizard/form1.h"
#include "wizard/interrupted_finish.h"
#include "wizard/menu_answers.h"

int main(int argc, char** argv) {
    wizard::CommandLine command = wizard::ParseCommandLine(widgets::ProgramArguments(argc, argv),
                                                           widgets::WorkingDirectory());
    if (command.outcome != wizard::CommandLine::Outcome::Run) {
        const bool error = command.outcome == wizard::CommandLine::Outcome::Error;
        std::fputs(qPrintable(command.text), error ? stderr : stdout);
        // Help or a version that did not reach standard output is a failure.
        if (!error && !platform::CloseStandardOutput("plinthar-setup")) return 1;
        return wizard::ExitStatus(command.outcome);
    }
    if (!widgets::PrepareGuiStart("plinthar-setup")) return 1;
    // The program's directory is read once the first frame is out, when the
    // pages that list it are built (Form1): a read beside the toolkit's
    // set-up slowed the first frame, and a user reading the Welcome page
    // gives it time enough.

    // The arguments are the wizard's own: the toolkit is given none of them,
    // so a CD folder that looks like one of its options stays a folder.
    int toolkitArgc = 1;
    widgets::PreferSocketTransfer();
    widgets::PreferWholePixelScaling();
    QApplication app(toolkitArgc, argv);
    // The style first: setting it takes fonts for kinds of control from a
    // desktop theme, which the wizard's own font then replaces.
    widgets::SetApplicationStyle();
    widgets::SetApplicationFont();
    const widgets::ApplicationFontKeeper fontKept;
    QApplication::setWindowIcon(widgets::ProgramIcon());

    if (command.chooseFolder) {
        const std::optional<QString> chosen = wizard::ChooseCdFolder(nullptr, command.cdFolder);
        if (!chosen) return 0;
        command.cdFolder = *chosen;
    }

    widgets::QtHost host(command.cdFolder);
    wizard::OfferToSetJournalAside(host, nullptr, host.unusableJournal(),
                                   [&](std::string& kept) { return host.setJournalAside(kept); });
    wizard::Form1 window(host, nullptr, wizard::Form1::FirstFrame::Painted);
    window.Load();
    // A file the author chose to end on, rather than start afresh: as a
    // command-line error, status 2.
    if (command.edit &&
        wizard::EditMenuDefinition(window, command.editFile) == wizard::EditOutcome::End)
        return 2;
    window.show();
    widgets::ExitAfterFirstExpose exitAfterExpose;
    if (widgets::ExitAfterFirstExpose::requested())
        window.windowHandle()->installEventFilter(&exitAfterExpose);
    return app.exec();
}
