/*
 * Decides what trying a menu button leads to outside the preview. DesktopTargetOf turns a command
 * into a URL with a phrase naming it, or into an empty target, while ProgramOnWindows words the
 * message for a program. ButtonTry::open asks once for each menu path, hands the URL to openUrl
 * and returns the sentence for the status line. It passes the URL on untested, so an empty target
 * has to be sorted out before the call.
 */
#include "preview/window/button_try.h"

#include <QFileInfo>
#include <QMessageBox>

namespace preview {

namespace {

QString Quoted(const QString& text) { return QStringLiteral("\"%1\"").arg(text); }

// What Windows starts as a program rather than opening as a document.
bool IsProgram(const QString& path) {
    static const QStringList kRun = {
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("pif"), QStringLiteral("scr"), QStringLiteral("msi")};
    // suffix() is the part after the last dot, so "SETUP.V2.EXE" gives "exe".
    return kRun.contains(QFileInfo(path).suffix().toLower());
}

}  // namespace

DesktopTarget DesktopTargetOf(const ButtonCommand& c) {
    switch (c.kind()) {
        case CommandKind::WebAddress: {
            QString address = c.command.trimmed();
            if (!address.contains(QStringLiteral("://")))
                address.prepend(QStringLiteral("http://"));
            const QUrl url(address, QUrl::StrictMode);
            if (!url.isValid()) return {};
            return {url, QStringLiteral("the web address %1").arg(Quoted(url.toString()))};
        }
        case CommandKind::OnCd:
        case CommandKind::FromCdRoot: {
            if (!c.exists) return {};
            // Asked before the program test, so a folder named "TOOLS.COM" still opens as a
            // folder.
            const bool folder = c.folder || c.meaning.directory || QFileInfo(c.nativePath).isDir();
            if (!folder && IsProgram(c.nativePath)) return {};
            return {QUrl::fromLocalFile(c.nativePath),
                    QStringLiteral("the %1 %2")
                        .arg(folder ? QStringLiteral("folder") : QStringLiteral("document"),
                             Quoted(c.nativePath))};
        }
        default:
            return {};
    }
}

QString ProgramOnWindows(const ButtonCommand& c) {
    const QString arguments =
        c.meaning.arguments.empty()
            ? QStringLiteral("without arguments")
            : QStringLiteral("with the arguments %1").arg(Quoted(c.arguments()));
    return QStringLiteral(
               "On Windows the player would start %1 %2, in the CD's root folder; it is a "
               "Windows program, so it is not started here.")
        .arg(Quoted(c.program()), arguments);
}

QString ButtonTry::open(QWidget* parent, const QString& menuPath, const DesktopTarget& target) {
    if (!allowed_.contains(menuPath)) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Open for Real"),
                        QStringLiteral("Open %1 with the desktop's program for it?\n\nThe buttons "
                                       "of this menu then open what they name without asking "
                                       "again.")
                            .arg(target.what),
                        QMessageBox::Open | QMessageBox::Cancel, parent);
        box.setObjectName(QStringLiteral("TryOpenQuestion"));
        box.setDefaultButton(QMessageBox::Open);
        if (box.exec() != QMessageBox::Open)
            return QStringLiteral("Not opened: %1.").arg(target.what);
        // Only a yes is kept: after a cancel the next try asks again. It is stored before opening,
        // so a failed open does not bring the question back.
        allowed_.insert(menuPath);
    }
    if (!openUrl(target.url))
        return QStringLiteral("The desktop could not open %1.").arg(target.what);
    return QStringLiteral("Opened %1 with the desktop.").arg(target.what);
}

}  // namespace preview
