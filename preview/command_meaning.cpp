/*
 * Sorts a button's command by the form of its text, looks for its target on this machine and words
 * the result. InterpretCommand tests the forms in a fixed order and passes those with a
 * counterpart here to FindOnDisk. missing() and DescribeClick work from the CommandMeaning it
 * returns and do not read the disk again.
 */
#include "preview/command_meaning.h"

#include <QDir>
#include <QFileInfo>

#include "preview/cd_files.h"

namespace preview {

bool CommandMeaning::missing() const {
    switch (kind) {
        case CommandKind::SubMenu:
        case CommandKind::OnCd:
        case CommandKind::OnDriveC:
            return !exists;
        default:
            return false;
    }
}

namespace {

// The size is tested first so that both characters can be read. isLetter accepts letters of any
// script, and the limit of 128 narrows that to A to Z in either case.
bool HasDrive(const QString& text) {
    return text.size() >= 2 && text[1] == QLatin1Char(':') && text[0].isLetter() &&
           text[0].unicode() < 128;
}

}  // namespace

CommandMeaning InterpretCommand(const QString& command, const QString& cdRoot) {
    CommandMeaning m;
    m.command = command;
    // Kind keeps its default, Exit.
    if (command.isEmpty()) return m;

    if (command.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ||
        command.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        m.kind = CommandKind::WebAddress;
        return m;
    }
    m.directory = command.endsWith(QLatin1Char('\\'));

    QString root = cdRoot;
    QString rest = command;
    if (command.startsWith(QLatin1Char('\\'))) {
        m.kind = CommandKind::OnCd;
    } else if (HasDrive(command)) {
        if (command[0].toUpper() != QLatin1Char('C')) {
            // Returns without a lookup, leaving nativePath empty and exists false; missing()
            // therefore does not count this kind.
            m.kind = CommandKind::OtherDrive;
            return m;
        }
        m.kind = CommandKind::OnDriveC;
        root = QDir::rootPath();
        // Cuts off the drive: "C:\WINDOWS\NOTEPAD.EXE" becomes "\WINDOWS\NOTEPAD.EXE", whose
        // leading separator FindOnDisk skips.
        rest = command.mid(2);
    } else if (command.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) &&
               !command.contains(QLatin1Char('\\')) && !command.contains(QLatin1Char('/'))) {
        // A name with a separator, such as "SUB\MENU.INI", fails the test above and becomes
        // Relative.
        m.kind = CommandKind::SubMenu;
    } else {
        m.kind = CommandKind::Relative;
    }

    const FoundPath found = FindOnDisk(root, rest);
    m.nativePath = found.path;
    const QFileInfo info(found.path);
    // A program's path must name a file, a directory's path a directory.
    m.exists = found.found && (m.directory ? info.isDir() : info.isFile());
    return m;
}

QString DescribeClick(int number, const CommandMeaning& m, bool exitFlag) {
    const QString quoted = QStringLiteral("\"%1\"").arg(m.command);
    const QString where = m.exists ? QStringLiteral("found") : QStringLiteral("NOT FOUND");
    QString text = QStringLiteral("Button %1: ").arg(number);
    switch (m.kind) {
        case CommandKind::Exit:
            return text + QStringLiteral("an exit button; the menu would close.");
        case CommandKind::WebAddress:
            text +=
                QStringLiteral("would open the web address %1 in the browser (not fetched here).")
                    .arg(quoted);
            break;
        case CommandKind::SubMenu:
            text += QStringLiteral("would open the sub-menu %1: %2, %3.")
                        .arg(quoted, m.nativePath, where);
            break;
        case CommandKind::OnCd:
        case CommandKind::OnDriveC:
        case CommandKind::Relative: {
            const QString what = m.directory ? QStringLiteral("would open the directory")
                                             : QStringLiteral("would run");
            const QString place = m.kind == CommandKind::OnCd ? QStringLiteral("on the CD")
                                  : m.kind == CommandKind::OnDriveC
                                      ? QStringLiteral("on C:")
                                      : QStringLiteral("from the CD's root");
            // For button 3 with "\SETUP\", found under "/cd", this gives: Button 3: would open the
            // directory "\SETUP\": /cd/SETUP on the CD, found.
            text +=
                QStringLiteral("%1 %2: %3 %4, %5.").arg(what, quoted, m.nativePath, place, where);
            break;
        }
        case CommandKind::OtherDrive:
            // The first two characters are the drive, so "e:\A.EXE" is reported as on drive E:.
            text += QStringLiteral("would run %1 on drive %2, which is not checked here.")
                        .arg(quoted, m.command.left(2).toUpper());
            break;
    }
    if (exitFlag) text += QStringLiteral(" Then the menu would close.");
    return text;
}

}  // namespace preview
