#include "preview/check/menu_check.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVector>
#include <functional>

#include "disc/disc_rules.h"
#include "preview/check/bitmap_measures.h"
#include "preview/document/menu_document.h"
#include "widgets/program_arguments.h"

namespace preview {

namespace {

QString Quoted(const QString& text) { return QStringLiteral("\"%1\"").arg(text); }

QString Plural(qsizetype n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString Identity(std::uint64_t device, std::uint64_t inode) {
    return QString::number(device) + QLatin1Char(':') + QString::number(inode);
}

// Which file a path names, for telling two names of one file apart (a link,
// another letter case): its device and inode; the path itself when there is
// no such file.
QString Identity(const QString& path) {
    struct stat st;
    if (stat(QFile::encodeName(path).constData(), &st) != 0) return widgets::AbsolutePath(path);
    return Identity(st.st_dev, st.st_ino);
}

// The menus still to check, each once, and the names they use.
struct Walk {
    QVector<MenuDocument> pending;
    QSet<QString> seen;      // by Identity
    QSet<QString> followed;  // the paths the menus name, each resolved once
    QStringList checked;
    std::vector<std::string> names;
    // The menus of a tree share their bitmaps: each file is measured once.
    BitmapMeasures measures;
};

QString OutsideBackground(const QString& button, const QRect& b, const QRect& background) {
    return QStringLiteral(
               "%1 (%2, %3, %4 x %5 pixels) lies outside the background (%6 x %7 pixels)")
        .arg(button)
        .arg(b.x())
        .arg(b.y())
        .arg(b.width())
        .arg(b.height())
        .arg(background.width())
        .arg(background.height());
}

// Where a command's program is, as the disc names it ("\\SETUP\\SETUP.EXE"):
// the author's own directories mean nothing on the disc.
QString OnDisc(const ButtonCommand& c) {
    QString path = c.program();
    if (!path.startsWith(QLatin1Char('\\'))) path.prepend(QLatin1Char('\\'));
    return path;
}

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

// The program alone, and the arguments it would be given as such.
QString MissingProgram(const QString& button, const ButtonCommand& c) {
    const QString arguments =
        c.meaning.arguments.empty()
            ? QString()
            : QStringLiteral(" (the arguments %1 would go to it)").arg(Quoted(c.arguments()));
    return QStringLiteral("%1 command %2: %3 is not a %4 that exists%5")
        .arg(button, Quoted(c.command), OnDisc(c),
             c.meaning.directory ? QStringLiteral("directory") : QStringLiteral("file"), arguments);
}

// A sub-menu that is there is queued to be checked in turn, once.
void FollowSubMenu(const QString& button, const ButtonCommand& c, const QString& root, Walk& walk,
                   const std::function<void(const QString&)>& problem) {
    if (!c.exists) {
        problem(QStringLiteral("%1 sub-menu %2 is missing (%3)")
                    .arg(button, Quoted(c.command), OnDisc(c)));
        return;
    }
    // Sub-menus name their main menu again and again: a path met before is
    // not looked at again.
    if (walk.followed.contains(c.nativePath)) return;
    walk.followed.insert(c.nativePath);
    // The lookup that found it knows which file it is.
    const disc::CdEntry& found =
        walk.measures.lookups().resolve(root.toStdString(), c.meaning.program);
    const QString id = Identity(found.device, found.inode);
    if (walk.seen.contains(id)) return;
    walk.seen.insert(id);
    MenuDocument sub = LoadMenuDocument(c.nativePath, walk.measures);
    if (sub.ok())
        walk.pending.append(std::move(sub));
    else
        problem(QStringLiteral("%1 sub-menu %2 cannot be shown: %3")
                    .arg(button, Quoted(c.command), sub.error.section(QLatin1Char('\n'), -1)));
}

void CheckDocument(const MenuDocument& doc, Walk& walk, CheckReport& report) {
    const std::function<void(const QString&)> problem = [&](const QString& text) {
        report.problems.append(doc.fileName + QStringLiteral(": ") + text);
    };
    for (const QString& finding : doc.handEdited) problem(finding);
    walk.names.push_back(doc.background.name.toStdString());
    if (!doc.background.ok())
        problem(QStringLiteral("background bitmap %1 %2")
                    .arg(Quoted(doc.background.name), doc.background.problem));
    const QRect background(QPoint(0, 0), doc.size);
    for (const MenuButtonDocument& b : doc.buttons) {
        const QString button = QStringLiteral("button %1").arg(b.number);
        walk.names.push_back(b.normal.name.toStdString());
        if (!b.normal.ok())
            problem(QStringLiteral("%1 bitmap %2 %3")
                        .arg(button, Quoted(b.normal.name), b.normal.problem));
        else if (doc.background.ok() && !background.contains(b.rect))
            problem(OutsideBackground(button, b.rect, background));

        const ButtonCommand& c = b.command;
        if (c.kind() == CommandKind::OnCd || c.kind() == CommandKind::FromCdRoot ||
            c.kind() == CommandKind::SubMenu)
            walk.names.push_back(c.meaning.program);
        if (c.kind() == CommandKind::SubMenu)
            FollowSubMenu(button, c, doc.directory, walk, problem);
        else if (c.kind() == CommandKind::OnDrive)
            report.notes.append(
                QStringLiteral("%1: %2 %3").arg(doc.fileName, button, DriveNote(c)));
        else if (c.missing())
            problem(MissingProgram(button, c));
        else if (c.folder)
            report.notes.append(
                QStringLiteral("%1: %2 command %3: %4 is a folder, not a program: Windows opens "
                               "it in a window")
                    .arg(doc.fileName, button, Quoted(c.command), OnDisc(c)));
    }
}

void CheckDisc(const QString& root, const CheckOptions& options, const Walk& walk,
               CheckReport& report) {
    disc::DiscCheck check;
    check.root = root.toStdString();
    check.disc = options.disc;
    check.menuNames = walk.names;
    check.excluded = options.excluded;
    check.autorunAdded = options.autorunAdded;
    const disc::DiscFindings found = disc::CheckDiscFolder(check);
    for (const std::string& p : found.problems) report.problems.append(QString::fromStdString(p));
    for (const std::string& n : found.notes) report.notes.append(QString::fromStdString(n));
}

}  // namespace

CheckReport CheckMenu(const QString& path, const CheckOptions& options) {
    CheckReport report;
    Walk walk;
    const MenuDocument first = LoadMenuDocument(path, walk.measures);
    if (!first.ok()) {
        report.problems.append(first.error.split(QLatin1Char('\n')).join(QLatin1Char(' ')));
        report.summary =
            QStringLiteral("%1 cannot be read as a menu definition file.").arg(first.fileName);
        report.exitCode = 2;
        return report;
    }
    const QString root = first.directory;
    walk.pending.append(first);
    walk.seen.insert(Identity(path));
    walk.followed.insert(first.path);
    while (!walk.pending.isEmpty()) {
        // A sub-menu is parsed before it is queued, so every one here is a menu.
        const MenuDocument doc = walk.pending.takeFirst();
        walk.checked.append(doc.fileName);
        CheckDocument(doc, walk, report);
    }
    const qsizetype menuProblems = report.problems.size();
    CheckDisc(root, options, walk, report);
    const qsizetype discProblems = report.problems.size() - menuProblems;

    report.exitCode = report.problems.isEmpty() ? 0 : 1;
    // The menus' problems and the disc's, each told as theirs.
    report.summary = QStringLiteral("%1 in %2 (%3); %4 on the disc.")
                         .arg(menuProblems == 0 ? QStringLiteral("No problems")
                                                : Plural(menuProblems, "problem", "problems"),
                              Plural(walk.checked.size(), "menu", "menus"),
                              walk.checked.join(QStringLiteral(", ")),
                              discProblems == 0 ? QStringLiteral("none")
                                                : Plural(discProblems, "problem", "problems"));
    return report;
}

QString FindingLines(const CheckReport& report) {
    QString lines;
    for (const QString& line : report.problems) lines += Printable(line) + QLatin1Char('\n');
    for (const QString& line : report.notes)
        lines += QStringLiteral("note: ") + Printable(line) + QLatin1Char('\n');
    return lines;
}

}  // namespace preview
