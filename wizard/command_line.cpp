/*
 * Turns the wizard's arguments into a CommandLine: either the settings for a run, or an outcome
 * with the text to print. Options are parsed first, and help or version returns before the other
 * arguments are looked at. Those are then sorted into CD folder and file by what exists on disk.
 * The edit file is settled before the folder, because the folder may be derived from it. Each
 * problem found on the way returns at once through Failed.
 */
#include "wizard/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include "widgets/host.h"
#include "widgets/program_arguments.h"

namespace wizard {

using namespace widgets;

namespace {

const QString kUsage = QStringLiteral(
    "Usage: plinthar-setup [OPTIONS] [CD-FOLDER]\n"
    "       plinthar-setup --edit [FILE] [CD-FOLDER]\n"
    "\n"
    "Creates the menu of a CD. The wizard asks for a background, the buttons and\n"
    "their commands, and the text; on Finish it copies the bitmaps into the CD\n"
    "folder and writes the Menu Definition File there. In the wizard the CD folder\n"
    "is drive D:. Without a CD-FOLDER, the working directory is the CD folder;\n"
    "a copy of the program kept in a CD folder takes its own folder instead.\n"
    "\n"
    "Options:\n"
    "  --edit [FILE], --edit=FILE\n"
    "                    Start with every answer taken from an existing Menu\n"
    "                    Definition File: FILE, or plinthr.ini in the CD folder.\n"
    "                    Of the two arguments, the one that names a folder is the\n"
    "                    CD folder and the other is FILE; a FILE without a \"/\"\n"
    "                    is a file of the CD folder. Given a FILE and no\n"
    "                    CD-FOLDER, the folder that holds FILE is the CD folder.\n"
    "  --choose-folder   Ask for the CD folder in a folder dialog first (a\n"
    "                    CD-FOLDER given is where the dialog starts); Cancel there\n"
    "                    ends the program.\n"
    "  -h, --help        Print this text and end.\n"
    "  --version         Print the version and end.\n");

// Only a relative path uses the working directory: ../cd from /home/a becomes /home/cd. The
// cleaning works on the text alone and resolves no links.
QString Absolute(const QString& path, const QString& workingDirectory) {
    return QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(path));
}

// Starts from a fresh CommandLine, so an error carries none of the options or paths read before
// it.
CommandLine Failed(const QString& problem) {
    CommandLine out;
    out.outcome = CommandLine::Outcome::Error;
    out.text = widgets::UsageError(QStringLiteral("plinthar-setup"), problem);
    return out;
}

// The absolute path is what gets tested, while the message repeats the argument as it was typed.
QString NotAFolder(const QString& argument, const QString& absolute) {
    return QFileInfo::exists(absolute) ? QStringLiteral("not a folder: %1").arg(argument)
                                       : QStringLiteral("no such folder: %1").arg(argument);
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingDirectory) {
    QCommandLineParser parser;
    // The descriptions stay empty because kUsage is the help text; an option added here has to be
    // described there by hand.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    const QCommandLineOption edit(QStringLiteral("edit"), QString());
    const QCommandLineOption chooseFolder(QStringLiteral("choose-folder"), QString());
    parser.addOptions({help, version, edit, chooseFolder});
    // Done before parsing, since the parser by default reads a word such as -edit as the short
    // options e, d, i and t.
    if (const std::optional<QString> word = widgets::SingleDashWord(arguments))
        return Failed(*word);
    // The parser knows edit as an option without a value and would refuse --edit=FILE, so the
    // value is split off first and arrives as a positional argument.
    if (!parser.parse(widgets::SplitJoinedValues(arguments, {QStringLiteral("edit")})))
        return Failed(widgets::ParserProblem(parser, arguments));

    CommandLine out;
    // Help wins over version and over surplus arguments, but not over an unknown option, which has
    // failed above.
    if (parser.isSet(help)) {
        out.outcome = CommandLine::Outcome::Help;
        out.text = kUsage;
        return out;
    }
    if (parser.isSet(version)) {
        out.outcome = CommandLine::Outcome::Version;
        out.text = widgets::VersionText(widgets::kProgramTitle);
        return out;
    }
    out.edit = parser.isSet(edit);
    out.chooseFolder = parser.isSet(chooseFolder);

    // A folder is told from a file by what the argument names, so the two may
    // come in either order after --edit.
    const QStringList rest = parser.positionalArguments();
    if (rest.size() > (out.edit ? 2 : 1))
        return Failed(QStringLiteral("too many arguments: %1").arg(rest.join(QLatin1Char(' '))));
    QString folderArgument;
    QString fileArgument;
    for (const QString& argument : rest) {
        const QString absolute = Absolute(argument, workingDirectory);
        // Both --edit menu.ini /cd and --edit /cd menu.ini end up with the same folder and file,
        // provided /cd is a folder.
        if (QFileInfo(absolute).isDir()) {
            if (!folderArgument.isEmpty())
                return Failed(QStringLiteral("two CD folders given: %1 and %2")
                                  .arg(folderArgument, argument));
            folderArgument = argument;
        } else if (out.edit && fileArgument.isEmpty()) {
            fileArgument = argument;
        } else {
            // Reached by a non-folder without --edit, or by the second non-folder with it. A FILE
            // that does not exist is not refused here.
            return Failed(NotAFolder(argument, absolute));
        }
    }

    // A bare name beside a CD folder (given, or to be chosen) names a file in
    // that folder, as the default name does; any other FILE is a path.
    const bool folderComes = !folderArgument.isEmpty() || out.chooseFolder;
    // With /cd given, old.ini stays a bare name; with no folder given or to be chosen, it becomes
    // old.ini in the working directory.
    if (folderComes && !fileArgument.isEmpty() && !fileArgument.contains(QLatin1Char('/')))
        out.editFile = fileArgument;
    else if (!fileArgument.isEmpty())
        out.editFile = Absolute(fileArgument, workingDirectory);
    // Stays empty when neither argument settles it, or when the dialog is still to choose and no
    // folder was given as its start.
    QString folder;
    if (!folderArgument.isEmpty()) {
        folder = Absolute(folderArgument, workingDirectory);
    } else if (!out.editFile.isEmpty() && !out.chooseFolder) {
        // The bitmaps of a menu lie beside its file, and Finish writes there.
        folder = QFileInfo(out.editFile).absolutePath();
        if (!QFileInfo(folder).isDir()) return Failed(NotAFolder(folder, folder));
    }
    // Links resolved, as the working directory is, so that the two compare;
    // but a folder reached through a descriptor, whose real name no text can
    // spell, stays as it is.
    if (!folder.isEmpty()) {
        // An unresolvable path gives an empty canonical name, which is no folder, so the path as
        // given is kept.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        out.cdFolder = QFileInfo(canonical).isDir() ? canonical : folder;
    }
    return out;
}

// Run maps to 0 as well, so the status alone does not tell whether the program should go on.
int ExitStatus(CommandLine::Outcome outcome) {
    return outcome == CommandLine::Outcome::Error ? 2 : 0;
}

}  // namespace wizard
