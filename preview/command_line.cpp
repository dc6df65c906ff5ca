/*
 * Turns the command line into one PreviewOptions and finds the menu file it means; the check and
 * the printing of help, version or a usage error run here too. ParsePreviewOptions parses the
 * switches, settles help and version, then passes the same options through ReadModes, ReadBurn and
 * ReadCopy in that order. Each reader returns the first mistake it meets as text, empty for none,
 * and the later two tell from the mode left by the earlier ones whether another task was already
 * asked for.
 */
#include "preview/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <filesystem>

#include "platform/cd_folder.h"
#include "preview/check/menu_check.h"
#include "preview/document/preview_title.h"
#include "widgets/program_arguments.h"

namespace preview {

namespace {

const QString kProgram = QStringLiteral("plinthar-preview");

// A problem that ends the run, in one line after the program's name.
QString RunProblem(const QString& problem) { return widgets::ProblemLine(kProgram, problem); }

// Printed as it stands for --help. The option objects below have empty descriptions, so the parser
// cannot produce this text: a new option needs its lines here as well as a member of
// PreviewSwitches and a place in the addOptions call.
const QString kUsage = QStringLiteral(
    "Usage: plinthar-preview [FILE]\n"
    "       plinthar-preview --check [--disc KIND] [FILE]\n"
    "       plinthar-preview --snapshot OUT.png [FILE]\n"
    "       plinthar-preview --image OUT.iso [--label LABEL] [--autorun PROGRAM]\n"
    "                        [--disc KIND] [--force] [FILE]\n"
    "       plinthar-preview --arrange [FILE]\n"
    "       plinthar-preview --list-drives [--drive DRIVE]\n"
    "       plinthar-preview --burn [--drive DRIVE] [--no-verify] [--label LABEL]\n"
    "                        [--autorun PROGRAM] [--disc KIND] [--force] [FILE]\n"
    "       plinthar-preview --copy-to DIR [--autorun PROGRAM] [--force] [FILE]\n"
    "\n"
    "Shows the menu of a Menu Definition File as the menu player would, with the\n"
    "bitmaps found beside the file; clicking a button tells what the player would\n"
    "do. FILE is a Menu Definition File, or a CD folder, which stands for the\n"
    "plinthr.ini in it. Unless given, FILE is plinthr.ini of the CD folder: the\n"
    "working directory, or the program's own folder for a copy kept in a CD\n"
    "folder.\n"
    "\n"
    "Options:\n"
    "  --check             Print every problem of the menu and of its sub-menus,\n"
    "                      one a line, and of the CD folder, the folder of FILE,\n"
    "                      then notes on what is not checked, then a summary; no\n"
    "                      window. Exit status 0: no problem, 1: problems, 2: FILE\n"
    "                      cannot be read.\n"
    "  --disc KIND         The disc the CD folder must fit: cd74, cd80 (the\n"
    "                      default), dvd, dvd-dl or bd.\n"
    "  --image OUT.iso     Check, then write the disc image of the whole CD folder\n"
    "                      (ISO 9660 with Joliet and Rock Ridge) to OUT.iso. With\n"
    "                      any problem nothing is written. Exit status 0: written,\n"
    "                      1: refused or not written, 2: FILE cannot be read.\n"
    "  --label LABEL       The image's label; the menu's caption unless given.\n"
    "  --autorun PROGRAM   Add an autorun.inf that starts PROGRAM, a file on the\n"
    "                      CD with arguments as Windows reads them (a document\n"
    "                      is opened), to the image (the folder is left as it is).\n"
    "  --force             Write the image in spite of the problems found.\n"
    "  --list-drives       List the drives that burn discs, with their model and\n"
    "                      the disc in each; with --drive, that drive only.\n"
    "  --burn              Check, then burn the disc image of the whole CD folder\n"
    "                      to the disc in the drive, read it back and compare.\n"
    "                      Exit status 0: burnt, 1: refused, cancelled or failed,\n"
    "                      2: FILE cannot be read.\n"
    "  --drive DRIVE       The drive to burn in (/dev/sr0); stdio:PATH burns to\n"
    "                      the file PATH as if to a disc. The only drive unless\n"
    "                      given.\n"
    "  --no-verify         Do not read the burnt disc back.\n"
    "  --copy-to DIR       Check, then copy the whole CD folder into DIR, the\n"
    "                      folder of a USB stick, flush it and read every file\n"
    "                      back. What the stick cannot hold (a file of 4 GiB or\n"
    "                      more on FAT, a name FAT cannot hold, too little room)\n"
    "                      is refused before anything is copied. Windows does not\n"
    "                      start programs from a stick's autorun.inf; --autorun\n"
    "                      writes one for its label and icon. Exit status 0:\n"
    "                      copied, 1: refused, cancelled or failed, 2: FILE\n"
    "                      cannot be read.\n"
    "  --snapshot OUT.png  Write the menu, with its default text, to OUT.png (\"-\":\n"
    "                      standard output); no window. Also --snapshot=OUT.png.\n"
    "  --arrange           Open the window arranging the menu: move the button\n"
    "                      block, the text area and the corner box, then save.\n"
    "  -h, --help          Print this text and end.\n"
    "  --version           Print the version and end.\n");

}  // namespace

namespace {

// The options the preview knows, each once.
struct PreviewSwitches {
    // Both names set the same option. In this list an option with a third argument takes a value,
    // and one without it is a plain flag.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QString()};
    QCommandLineOption version{QStringLiteral("version"), QString()};
    QCommandLineOption check{QStringLiteral("check"), QString()};
    QCommandLineOption snapshot{QStringLiteral("snapshot"), QString(), QStringLiteral("OUT.png")};
    QCommandLineOption discKind{QStringLiteral("disc"), QString(), QStringLiteral("KIND")};
    QCommandLineOption image{QStringLiteral("image"), QString(), QStringLiteral("OUT.iso")};
    QCommandLineOption label{QStringLiteral("label"), QString(), QStringLiteral("LABEL")};
    QCommandLineOption autorun{QStringLiteral("autorun"), QString(), QStringLiteral("PROGRAM")};
    QCommandLineOption force{QStringLiteral("force"), QString()};
    QCommandLineOption arrange{QStringLiteral("arrange"), QString()};
    QCommandLineOption burn{QStringLiteral("burn"), QString()};
    QCommandLineOption listDrives{QStringLiteral("list-drives"), QString()};
    QCommandLineOption drive{QStringLiteral("drive"), QString(), QStringLiteral("DRIVE")};
    QCommandLineOption noVerify{QStringLiteral("no-verify"), QString()};
    QCommandLineOption copyTo{QStringLiteral("copy-to"), QString(), QStringLiteral("DIR")};
};

// What the parsed options ask the preview to do, into `o`; the mistake in
// them, or empty when there is none.
QString ReadModes(const QCommandLineParser& parser, const PreviewSwitches& s, PreviewOptions& o) {
    if (parser.isSet(s.check) && parser.isSet(s.snapshot))
        return QStringLiteral("--check and --snapshot cannot be given together");
    // Only the clashes with the modes read here are caught; --arrange beside --burn, --list-drives
    // or --copy-to is refused by the later readers, which look at `o.arrange`.
    if (parser.isSet(s.arrange) &&
        (parser.isSet(s.check) || parser.isSet(s.snapshot) || parser.isSet(s.image)))
        return QStringLiteral(
            "--arrange opens a window: it cannot be given with --check, --snapshot or --image");
    o.arrange = parser.isSet(s.arrange);
    if (parser.isSet(s.check)) o.mode = PreviewOptions::Mode::Check;
    // --arrange was ruled out above, so --check and --snapshot are the clashes left. The mode set
    // by --check just before does no harm, as a returned mistake replaces it with Error.
    if (parser.isSet(s.image)) {
        if (parser.isSet(s.check) || parser.isSet(s.snapshot))
            return QStringLiteral("--image cannot be given with --check or --snapshot");
        o.mode = PreviewOptions::Mode::Image;
        // An option that was not given has an empty value, and one given twice has its last:
        // `--label A --label B` yields B.
        o.image = parser.value(s.image);
        o.label = parser.value(s.label);
        o.autorun = parser.value(s.autorun);
        o.force = parser.isSet(s.force);
        if (o.image.isEmpty())
            return QStringLiteral("--image needs the name of the image to write");
    } else if (!parser.isSet(s.burn) && !parser.isSet(s.listDrives) && !parser.isSet(s.copyTo) &&
               (parser.isSet(s.label) || parser.isSet(s.autorun) || parser.isSet(s.force))) {
        // --list-drives and --copy-to are let through although they do not take all three, so that
        // their own readers can answer: `--copy-to DIR --label X` passes here and is told by
        // ReadCopy what --copy-to takes.
        return QStringLiteral("--label, --autorun and --force go with --image");
    }
    if (parser.isSet(s.discKind)) {
        // A word that names no disc kind gives no value, and the message then lists the accepted
        // names. Without --disc, `o.disc` keeps the default it came with.
        const auto kind = disc::ParseDiscKind(parser.value(s.discKind).toStdString());
        if (!kind)
            return QStringLiteral("--disc takes %1, not \"%2\"")
                .arg(QString::fromStdString(disc::DiscKindNames()), parser.value(s.discKind));
        o.disc = *kind;
    }
    if (parser.isSet(s.snapshot)) {
        o.mode = PreviewOptions::Mode::Snapshot;
        o.snapshot = parser.value(s.snapshot);
        // Reached by `--snapshot=`, which sets the option but leaves its value empty; a missing
        // value is already a parser error.
        if (o.snapshot.isEmpty())
            return QStringLiteral("--snapshot needs the name of the PNG to write");
    }
    return {};
}

// The burn's and the drive list's options into `o`, after ReadModes; the
// mistake in them, or empty.
QString ReadBurn(const QCommandLineParser& parser, const PreviewSwitches& s, PreviewOptions& o) {
    const bool burn = parser.isSet(s.burn);
    const bool list = parser.isSet(s.listDrives);
    if (!burn && !list) {
        // This also covers --copy-to: `--copy-to DIR --drive /dev/sr0` ends here, so ReadCopy need
        // not look at these two.
        if (parser.isSet(s.drive) || parser.isSet(s.noVerify))
            return QStringLiteral("--drive and --no-verify go with --burn");
        return {};
    }
    if (burn && list) return QStringLiteral("--burn and --list-drives cannot be given together");
    // A mode other than Window means ReadModes has found another task: `--burn --image a.iso`
    // arrives as Image and is refused. --arrange leaves the mode at Window, hence the second test.
    if (o.mode != PreviewOptions::Mode::Window || o.arrange)
        return QStringLiteral("%1 cannot be given with --check, --snapshot, --image or --arrange")
            .arg(burn ? QStringLiteral("--burn") : QStringLiteral("--list-drives"));
    o.drive = parser.value(s.drive);
    // An empty drive is a mistake only when --drive was given; without the option it is left
    // empty, meaning that none was named.
    if (parser.isSet(s.drive) && o.drive.isEmpty())
        return QStringLiteral("--drive needs the address of a drive");
    if (list) {
        // `o.fileGiven` must be set before this reader runs, otherwise a FILE beside --list-drives
        // would pass unnoticed.
        if (parser.isSet(s.noVerify) || parser.isSet(s.label) || parser.isSet(s.autorun) ||
            parser.isSet(s.force) || parser.isSet(s.discKind) || o.fileGiven)
            return QStringLiteral("--list-drives takes only --drive");
        o.mode = PreviewOptions::Mode::ListDrives;
        return {};
    }
    o.mode = PreviewOptions::Mode::Burn;
    // The switch is negative and the field positive: a burn is verified unless --no-verify is
    // given.
    o.verify = !parser.isSet(s.noVerify);
    o.label = parser.value(s.label);
    o.autorun = parser.value(s.autorun);
    o.force = parser.isSet(s.force);
    return {};
}

// The copy's options into `o`, after ReadBurn; the mistake in them, or
// empty.
QString ReadCopy(const QCommandLineParser& parser, const PreviewSwitches& s, PreviewOptions& o) {
    if (!parser.isSet(s.copyTo)) return {};
    // Since ReadBurn has run, the mode shows --burn and --list-drives too: `--burn --copy-to DIR`
    // arrives as Burn and is refused here.
    if (o.mode != PreviewOptions::Mode::Window || o.arrange)
        return QStringLiteral(
            "--copy-to cannot be given with --check, --snapshot, --image, --burn, --list-drives "
            "or --arrange");
    // --autorun and --force are the only other switches a copy keeps, and they are read below. A
    // copy goes to a folder, so it has neither an image label nor a disc kind.
    if (parser.isSet(s.label) || parser.isSet(s.discKind))
        return QStringLiteral("--copy-to takes only --autorun and --force");
    o.mode = PreviewOptions::Mode::CopyTo;
    o.copyTo = parser.value(s.copyTo);
    if (o.copyTo.isEmpty()) return QStringLiteral("--copy-to needs the folder to copy to");
    o.autorun = parser.value(s.autorun);
    o.force = parser.isSet(s.force);
    return {};
}

}  // namespace

PreviewOptions ParsePreviewOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    const PreviewSwitches s;
    parser.addOptions({s.help, s.version, s.check, s.snapshot, s.discKind, s.image, s.label,
                       s.autorun, s.force, s.arrange, s.burn, s.listDrives, s.drive, s.noVerify,
                       s.copyTo});

    PreviewOptions o;
    // Sets the mode to Error over whatever a reader had already chosen and returns a copy of `o`.
    // Fields filled before the mistake stay filled, so a caller has to look at the mode first.
    const auto fail = [&o](const QString& problem) {
        o.mode = PreviewOptions::Mode::Error;
        o.text = widgets::UsageError(kProgram, problem);
        return o;
    };
    // Has to come before parse(): by default QCommandLineParser takes a word after a single dash
    // as a row of one-letter options, `-check` as c, h, e, c and k.
    if (const std::optional<QString> word = widgets::SingleDashWord(arguments)) return fail(*word);
    // parse() only reports failure, where process() would print a message and end the program
    // itself; the caller keeps control of the streams and the exit status.
    if (!parser.parse(arguments)) return fail(widgets::ParserProblem(parser, arguments));
    // Help wins over version, and both win over clashing modes or a second FILE: `--help --check
    // --snapshot a.png` prints the help. An unknown option still fails, since parsing came first.
    if (parser.isSet(s.help)) {
        o.mode = PreviewOptions::Mode::Help;
        o.text = kUsage;
        return o;
    }
    if (parser.isSet(s.version)) {
        o.mode = PreviewOptions::Mode::Version;
        o.text = widgets::VersionText(kPreviewTitle);
        return o;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return fail(
            QStringLiteral("only one FILE can be given: %1").arg(files.join(QLatin1Char(' '))));
    // Whether a FILE was given is kept apart from its text, so an empty argument still counts as
    // given and does not select the default menu.
    if (files.size() == 1) {
        o.file = files.front();
        o.fileGiven = true;
    }
    // The order is fixed: ReadBurn and ReadCopy judge clashes by the mode the readers before them
    // left in `o`. The first mistake ends the parse, so one is reported at a time.
    if (const QString problem = ReadModes(parser, s, o); !problem.isEmpty()) return fail(problem);
    if (const QString problem = ReadBurn(parser, s, o); !problem.isEmpty()) return fail(problem);
    if (const QString problem = ReadCopy(parser, s, o); !problem.isEmpty()) return fail(problem);
    return o;
}

// Gives the path to open: the default menu without a FILE, the menu inside for a folder, otherwise
// FILE unchanged. A name that does not exist is no folder and passes through, so the failure shows
// up when the menu is loaded.
QString MenuFile(const PreviewOptions& options) {
    if (!options.fileGiven) return DefaultMenuFile();
    // A CD folder stands for its menu, as the working directory does.
    if (QFileInfo(options.file).isDir()) return QDir(options.file).filePath(kDefaultMenuFile);
    return options.file;
}

QString DefaultMenuFile() {
    // Both as the system names them: either may be a name that UTF-8 cannot
    // spell, which a round trip through text would not find again.
    std::error_code error;
    // With an error code, this call and the next give an empty path on failure instead of
    // throwing. The code itself is not read, so the second call may overwrite it.
    const std::filesystem::path working = std::filesystem::current_path(error);
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    const std::filesystem::path folder = platform::DefaultCdFolder(program, working);
    // In the working directory the bare file name is enough and stays relative, so messages show
    // it short; for the program's folder the path is spelled out.
    if (folder == working) return kDefaultMenuFile;
    return widgets::ArgumentText(folder.c_str()) + QLatin1Char('/') + kDefaultMenuFile;
}

// Checks the menu and its CD folder, prints the findings and returns the exit status for scripts:
// 0 without problems, 1 with some, 2 when the file cannot be read as a menu. Notes alone leave it
// at 0.
int RunCheck(const QString& file, QTextStream& out, QTextStream& err, disc::DiscKind kind) {
    CheckOptions options;
    options.disc = kind;
    const CheckReport report = CheckMenu(file, options);
    // A file that cannot be checked at all is an error of the run, not a
    // finding: a script that collects the findings from standard output
    // sees none, and the reason is on standard error.
    if (report.exitCode == 2) {
        // For status 2 the report holds the reason as its one problem, already joined into a
        // single line; the summary stands in should the list be empty.
        err << RunProblem(report.problems.value(0, report.summary));
        err.flush();
        return 2;
    }
    // The summary comes last, after the problems and the notes, so a script can take the final
    // line as the result.
    out << FindingLines(report) << report.summary << '\n';
    out.flush();
    return report.exitCode;
}

// Prints the text that ParsePreviewOptions prepared for Help, Version or Error. A usage error goes
// to `err` with status 2, the status an unreadable menu also has; the other modes go to `out` with
// 0.
int RunHelpOrError(const PreviewOptions& options, QTextStream& out, QTextStream& err) {
    const bool error = options.mode == PreviewOptions::Mode::Error;
    QTextStream& stream = error ? err : out;
    stream << options.text;
    stream.flush();
    return error ? 2 : 0;
}

}  // namespace preview
