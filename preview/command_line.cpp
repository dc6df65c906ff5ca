#include "preview/command_line.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QImageWriter>

#include "model/program_version.h"
#include "preview/menu_check.h"
#include "preview/menu_document.h"
#include "preview/menu_surface.h"
#include "preview/preview_window.h"
#include "preview/snapshot_file.h"

namespace preview {

namespace {

const QString kUsage = QStringLiteral(
    "Usage: plinthar-preview [FILE]\n"
    "       plinthar-preview --check [FILE]\n"
    "       plinthar-preview --snapshot OUT.png [FILE]\n"
    "\n"
    "Shows the menu of a Menu Definition File as the menu player would, with the\n"
    "bitmaps found beside the file; clicking a button tells what the player would\n"
    "do. FILE is plinthr.ini of the working directory unless given.\n"
    "\n"
    "Options:\n"
    "  --check             Print every problem of the menu and of its sub-menus,\n"
    "                      one a line, then a summary; no window. Exit status 0:\n"
    "                      no problem, 1: problems, 2: FILE cannot be read.\n"
    "  --snapshot OUT.png  Write the menu, with its default text, to OUT.png; no\n"
    "                      window.\n"
    "  -h, --help          Print this text and end.\n"
    "  --version           Print the version and end.\n");

}  // namespace

PreviewOptions ParsePreviewOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    const QCommandLineOption check(QStringLiteral("check"), QString());
    const QCommandLineOption snapshot(QStringLiteral("snapshot"), QString(),
                                      QStringLiteral("OUT.png"));
    parser.addOptions({help, version, check, snapshot});

    PreviewOptions o;
    const auto fail = [&o](QString problem) {
        if (problem.endsWith(QLatin1Char('.'))) problem.chop(1);  // "Unknown option 'x'."
        if (!problem.isEmpty()) problem[0] = problem[0].toLower();
        o.mode = PreviewOptions::Mode::Error;
        o.text = QStringLiteral("plinthar-preview: %1\n\n%2").arg(problem, kUsage);
        return o;
    };
    if (!parser.parse(arguments)) return fail(parser.errorText());
    if (parser.isSet(help)) {
        o.mode = PreviewOptions::Mode::Help;
        o.text = kUsage;
        return o;
    }
    if (parser.isSet(version)) {
        o.mode = PreviewOptions::Mode::Version;
        o.text = QStringLiteral("%1 %2\n").arg(kPreviewTitle, QLatin1String(model::kVersionText));
        return o;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return fail(
            QStringLiteral("only one FILE can be given: %1").arg(files.join(QLatin1Char(' '))));
    if (files.size() == 1) o.file = files.front();
    if (parser.isSet(check) && parser.isSet(snapshot))
        return fail(QStringLiteral("--check and --snapshot cannot be given together"));
    if (parser.isSet(check)) o.mode = PreviewOptions::Mode::Check;
    if (parser.isSet(snapshot)) {
        o.mode = PreviewOptions::Mode::Snapshot;
        o.snapshot = parser.value(snapshot);
        if (o.snapshot.isEmpty())
            return fail(QStringLiteral("--snapshot needs the name of the PNG to write"));
    }
    return o;
}

namespace {

// A line of the check with the control characters that the file held (a
// NUL, an escape) shown as \xNN, so that the output stays text for the
// terminal and for whatever reads it.
QString Printable(const QString& line) {
    QString out;
    out.reserve(line.size());
    for (const QChar c : line) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

}  // namespace

int RunCheck(const QString& file, QTextStream& out) {
    const CheckReport report = CheckMenu(file);
    for (const QString& line : report.problems) out << Printable(line) << '\n';
    out << Printable(report.summary) << '\n';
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
    const auto fail = [&](const QString& why) {
        err << "Cannot write " << png << ": " << why << '\n';
        err.flush();
        return 1;
    };
    if (const QString why = SnapshotTargetProblem(doc, png); !why.isEmpty()) return fail(why);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(RenderMenu(doc))) return fail(writer.errorString());
    if (const QString why = WriteSnapshotFile(png, bytes); !why.isEmpty()) return fail(why);
    return 0;
}

int RunHelpOrError(const PreviewOptions& options, QTextStream& out, QTextStream& err) {
    const bool error = options.mode == PreviewOptions::Mode::Error;
    QTextStream& stream = error ? err : out;
    stream << options.text;
    stream.flush();
    return error ? 2 : 0;
}

}  // namespace preview
