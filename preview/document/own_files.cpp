/*
 * Keeps an output from replacing a file the menu is made of, by comparing it with the definition
 * file, then the background, then each button's bitmaps; the first match gives the reason.
 */
#include "preview/document/own_files.h"

#include <filesystem>

namespace preview {

namespace {

namespace fs = std::filesystem;

// Compares the files themselves, not the spelling of their paths, so a link to a file matches it.
// An error, as when neither exists, counts as different.
bool SameFile(const QString& a, const QString& b) {
    std::error_code ec;
    const bool same = fs::equivalent(a.toStdString(), b.toStdString(), ec);
    return !ec && same;
}

}  // namespace

QString OwnFileProblem(const MenuDocument& doc, const QString& out) {
    if (SameFile(out, doc.path)) return QStringLiteral("it is the menu definition file itself");
    // found is also true for a file that is there but unreadable as a bitmap, so that one is
    // protected too.
    const auto uses = [&](const BitmapFile& b, const QString& role) {
        return b.found && SameFile(out, b.path) ? role : QString();
    };
    QString role = uses(doc.background, QStringLiteral("the background"));
    for (const MenuButtonDocument& b : doc.buttons) {
        const QString button = QStringLiteral("button %1's ").arg(b.number);
        for (const auto& [bitmap, what] :
             {std::pair{&b.normal, "image"}, std::pair{&b.down, "down image"},
              std::pair{&b.over, "over image"}}) {
            if (role.isEmpty()) role = uses(*bitmap, button + QLatin1String(what));
        }
    }
    if (role.isEmpty()) return {};
    return QStringLiteral("it is %1 of the menu").arg(role);
}

}  // namespace preview
