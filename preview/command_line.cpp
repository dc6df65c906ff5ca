#include "preview/command_line.h"

#include <QCommandLineParser>
#include <QImageWriter>
#include <cstring>

#include "preview/menu_check.h"
#include "preview/menu_document.h"
#include "preview/menu_surface.h"

namespace preview {

PreviewOptions ParsePreviewOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows a Menu Definition File as the menu player would, or checks it for "
                       "what the CD lacks."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Print every problem of the menu and its sub-menus, "
                       "one a line, then a summary; no window. Exit status 0 "
                       "no problem, 1 problems, 2 the file cannot be read."));
    const QCommandLineOption snapshot(
        QStringLiteral("snapshot"),
        QStringLiteral("Write the menu, with its default text, to OUT.png; "
                       "no window."),
        QStringLiteral("OUT.png"));
    parser.addOption(help);
    parser.addOption(check);
    parser.addOption(snapshot);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The menu definition file (default: plinthr.ini)."),
                                 QStringLiteral("[FILE]"));

    PreviewOptions o;
    o.usage = parser.helpText();
    const auto fail = [&o](const QString& why) {
        o.mode = PreviewOptions::Mode::Error;
        o.error = why;
        return o;
    };
    if (!parser.parse(arguments)) return fail(parser.errorText());
    if (parser.isSet(help)) {
        o.mode = PreviewOptions::Mode::Help;
        return o;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return fail(QStringLiteral("Only one FILE can be given."));
    if (files.size() == 1) o.file = files.front();
    if (parser.isSet(check) && parser.isSet(snapshot))
        return fail(QStringLiteral("--check and --snapshot cannot be given together."));
    if (parser.isSet(check)) o.mode = PreviewOptions::Mode::Check;
    if (parser.isSet(snapshot)) {
        o.mode = PreviewOptions::Mode::Snapshot;
        o.snapshot = parser.value(snapshot);
        if (o.snapshot.isEmpty())
            return fail(QStringLiteral("--snapshot needs the name of the PNG to write."));
    }
    return o;
}

bool RunsWithoutWindow(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' && std::strcmp(argv[i], "-") != 0) return true;
    return false;
}

int RunCheck(const QString& file, QTextStream& out) {
    const CheckReport report = CheckMenu(file);
    for (const QString& line : report.problems) out << line << '\n';
    out << report.summary << '\n';
    out.flush();
    return report.exitCode;
}

int RunSnapshot(const QString& file, const QString& png, QTextStream& err) {
    const MenuDocument doc = LoadMenuDocument(file);
    if (!doc.ok()) {
        err << doc.error << '\n';
        err.flush();
        return 2;
    }
    QImageWriter writer(png, "png");
    if (!writer.write(RenderMenu(doc))) {
        err << "Cannot write " << png << ": " << writer.errorString() << '\n';
        err.flush();
        return 1;
    }
    return 0;
}

int RunHelpOrError(const PreviewOptions& options, QTextStream& out, QTextStream& err) {
    if (options.mode == PreviewOptions::Mode::Help) {
        out << options.usage;
        out.flush();
        return 0;
    }
    err << options.error << "\n\n" << options.usage;
    err.flush();
    return 2;
}

}  // namespace preview
