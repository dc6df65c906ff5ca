/*
 * Works out what a button's command means on this CD and puts it into words. LookUpCommand has the
 * model classify the text, then resolves the program under the CD's root and fills in nativePath,
 * folder and exists. missing(), DriveNote and DescribeClick read that result without looking at
 * the disk again. For kinds that are not resolved, exists stays false, which means unchecked
 * rather than absent.
 */
#include "preview/document/button_command.h"

#include <string_view>

namespace preview {

// FromCdRoot is left out although its exists is filled in: a click may say NOT FOUND for such a
// command while missing() stays false.
bool ButtonCommand::missing() const {
    return (kind() == CommandKind::SubMenu || kind() == CommandKind::OnCd) && !exists;
}

ButtonCommand LookUpCommand(const QString& command, const QString& cdRoot) {
    // A click looks afresh: the folder may have changed since the last one.
    disc::CdLookups once;
    return LookUpCommand(command, cdRoot, once);
}

ButtonCommand LookUpCommand(const QString& command, const QString& cdRoot,
                            disc::CdLookups& lookups) {
    ButtonCommand c;
    c.command = command;
    const std::string root = cdRoot.toStdString();
    // The classifier calls back to ask whether a part of the text names a file here; a directory
    // answers no.
    c.meaning = model::ClassifyCommand(
        command.toStdString(),
        [&root, &lookups](std::string_view part) { return lookups.resolve(root, part).file; });
    switch (c.kind()) {
        case CommandKind::SubMenu:
        case CommandKind::OnCd:
        case CommandKind::FromCdRoot: {
            const disc::CdEntry& found = lookups.resolve(root, c.meaning.program);
            c.nativePath = QString::fromStdString(found.path);
            // A program's path must name a file, a directory's path a directory;
            // a folder that a program's path names is opened all the same.
            c.folder = c.kind() != CommandKind::SubMenu && !c.meaning.directory && found.directory;
            // With a folder DOCS on the CD, a program path naming it sets folder and so exists. A
            // directory path whose name turns out to be a file gives false, and so does a sub-menu
            // name that turns out to be a folder.
            c.exists = c.meaning.directory ? found.directory : found.file || c.folder;
            break;
        }
        default:
            break;
    }
    return c;
}

namespace {

QString Quoted(const QString& text) { return QStringLiteral("\"%1\"").arg(text); }

// The leading space is part of the result, so callers put it straight after the program and get no
// stray space when there are no arguments.
QString WithArguments(const ButtonCommand& c) {
    if (c.meaning.arguments.empty()) return QString();
    return QStringLiteral(" with %1").arg(Quoted(c.arguments()));
}

}  // namespace

QString DriveNote(const ButtonCommand& c) {
    return QStringLiteral("on the user's drive %1:, not checked: %2%3")
        .arg(QChar::fromLatin1(c.meaning.drive), Quoted(c.program()), WithArguments(c));
}

QString DescribeClick(int number, const ButtonCommand& c, bool exitFlag) {
    // Used only in the texts of kinds that were resolved; the others would read NOT FOUND without
    // having been looked for.
    const QString where = c.exists ? QStringLiteral("found") : QStringLiteral("NOT FOUND");
    QString text = QStringLiteral("Button %1: ").arg(number);
    switch (c.kind()) {
        case CommandKind::Exit:
            // Returns at once, so that a set exitFlag does not add a second sentence about
            // closing.
            return text + QStringLiteral("an exit button; the menu would close.");
        case CommandKind::WebAddress:
            text +=
                QStringLiteral("would open the web address %1 in the browser (not fetched here).")
                    .arg(Quoted(c.command));
            break;
        case CommandKind::SubMenu:
            text += QStringLiteral("would open the sub-menu %1: %2, %3.")
                        .arg(Quoted(c.command), c.nativePath, where);
            break;
        case CommandKind::OnCd:
        case CommandKind::FromCdRoot: {
            const QString what = c.meaning.directory || c.folder
                                     ? QStringLiteral("would open the directory")
                                     : QStringLiteral("would run");
            const QString place = c.kind() == CommandKind::OnCd
                                      ? QStringLiteral("on the CD")
                                      : QStringLiteral("from the CD's root");
            // One arg() call fills all places in a single pass, so a "%2" inside a file name is
            // shown as it stands; chained calls would replace it.
            text +=
                QStringLiteral("%1 %2%3: %4 %5, %6.")
                    .arg(what, Quoted(c.program()), WithArguments(c), c.nativePath, place, where);
            break;
        }
        case CommandKind::OnDrive: {
            const QString what = c.meaning.directory ? QStringLiteral("would open the directory")
                                                     : QStringLiteral("would run");
            text += QStringLiteral("%1 %2%3 on the user's drive %4:, not checked here.")
                        .arg(what, Quoted(c.program()), WithArguments(c),
                             QChar::fromLatin1(c.meaning.drive));
            break;
        }
    }
    if (exitFlag) text += QStringLiteral(" Then the menu would close.");
    return text;
}

}  // namespace preview
