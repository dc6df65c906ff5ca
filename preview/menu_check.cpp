/*
 * Walks a menu and the sub-menus its buttons open, breadth first, and gathers the problems it
 * finds as lines of text. A queue holds loaded menus still to be looked at, and a set of file
 * identities keeps a file from being queued twice, which ends loops. The exit code and summary are
 * worked out from the gathered lines at the end, except when the starting file cannot be read,
 * which returns at once.
 */
#include "preview/menu_check.h"

#include <QFileInfo>
#include <QSet>
#include <QVector>

#include "preview/cd_files.h"
#include "preview/menu_document.h"

namespace preview {

namespace {

QString Quoted(const QString& text) { return QStringLiteral("\"%1\"").arg(text); }

QString Plural(qsizetype n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// Where a file is, for telling two names of one file apart.
QString Identity(const QString& path) {
    // The canonical path follows links and drops .. parts, so two spellings of one file compare
    // equal. It is empty for a file that does not exist, and the absolute path stands in then.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Where a command leads, as the disc names it: the author's own directories
// mean nothing on the disc.
QString OnDisc(const CommandMeaning& c, const QString& cdRoot) {
    if (c.kind == CommandKind::OnDriveC)
        return OnDiscForm(c.nativePath, QStringLiteral("/"), QStringLiteral("C:"));
    return OnDiscForm(c.nativePath, cdRoot);
}

}  // namespace

CheckReport CheckMenu(const QString& path) {
    CheckReport report;
    QVector<MenuDocument> pending{LoadMenuDocument(path)};
    QSet<QString> seen{Identity(path)};
    QStringList checked;

    while (!pending.isEmpty()) {
        const MenuDocument doc = pending.takeFirst();
        if (!doc.ok()) {
            // Only the first file can get here: a sub-menu is parsed before it is queued.
            report.problems.append(doc.error.split(QLatin1Char('\n')).join(QLatin1Char(' ')));
            report.summary =
                QStringLiteral("%1 cannot be read as a menu definition file.").arg(doc.fileName);
            report.exitCode = 2;
            return report;
        }
        checked.append(doc.fileName);
        const auto problem = [&](const QString& text) {
            report.problems.append(doc.fileName + QStringLiteral(": ") + text);
        };

        if (doc.background.image.isNull())
            problem(QStringLiteral("background bitmap %1 %2")
                        .arg(Quoted(doc.background.name), doc.background.problem));
        // A button must fit whole: on a 640 x 480 background one at x 600 may be 40 pixels wide,
        // covering columns 600 to 639, but not 41. Without a background bitmap the test is left
        // out, as there is no bitmap size to hold it against.
        const QRect background(QPoint(0, 0), doc.size);
        for (const MenuButtonDocument& b : doc.buttons) {
            const QString button = QStringLiteral("button %1").arg(b.number);
            if (b.normal.image.isNull())
                problem(QStringLiteral("%1 bitmap %2 %3")
                            .arg(button, Quoted(b.normal.name), b.normal.problem));
            else if (!doc.background.image.isNull() && !background.contains(b.rect))
                problem(
                    QStringLiteral(
                        "%1 (%2, %3, %4 x %5 pixels) lies outside the background (%6 x %7 pixels)")
                        .arg(button)
                        .arg(b.rect.x())
                        .arg(b.rect.y())
                        .arg(b.rect.width())
                        .arg(b.rect.height())
                        .arg(background.width())
                        .arg(background.height()));

            const CommandMeaning& c = b.command;
            if (c.kind == CommandKind::SubMenu) {
                // Told for each button that names the missing file, as this comes before the set
                // of seen files is asked.
                if (!c.exists) {
                    problem(QStringLiteral("%1 sub-menu %2 is missing (%3)")
                                .arg(button, Quoted(c.command), OnDisc(c, doc.directory)));
                    continue;
                }
                const QString id = Identity(c.nativePath);
                if (seen.contains(id)) continue;
                // Marked before loading, so a sub-menu that does not parse is told once, at the
                // first button that leads to it.
                seen.insert(id);
                MenuDocument sub = LoadMenuDocument(c.nativePath);
                // On failure only the last line of the error is taken, which keeps the problem on
                // one line.
                if (sub.ok())
                    pending.append(std::move(sub));
                else
                    problem(QStringLiteral("%1 sub-menu %2 cannot be shown: %3")
                                .arg(button, Quoted(c.command),
                                     sub.error.section(QLatin1Char('\n'), -1)));
            } else if (c.missing()) {
                problem(QStringLiteral("%1 command %2: %3 %4")
                            .arg(button, Quoted(c.command), OnDisc(c, doc.directory),
                                 c.directory ? QStringLiteral("is not a directory that exists")
                                             : QStringLiteral("is not a file that exists")));
            }
        }
    }

    report.exitCode = report.problems.isEmpty() ? 0 : 1;
    // Two problems in a single file read: 2 problems in 1 menu (plinthr.ini). The three values go
    // in with one arg call, so a percent sign in a file name is not taken for a place marker.
    report.summary =
        QStringLiteral("%1 in %2 (%3).")
            .arg(report.problems.isEmpty() ? QStringLiteral("No problems")
                                           : Plural(report.problems.size(), "problem", "problems"),
                 Plural(checked.size(), "menu", "menus"), checked.join(QStringLiteral(", ")));
    return report;
}

}  // namespace preview
