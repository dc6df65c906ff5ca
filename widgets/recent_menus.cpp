#include "widgets/recent_menus.h"

#include <QFileInfo>

#include "widgets/program_settings.h"

namespace widgets {

namespace {

const QString kRecentKey = QStringLiteral("recent/files");

// The preview's settings file, which the wizard's Finish writes to as well.
struct Settings : ProgramSettings {
    Settings() : ProgramSettings(QStringLiteral("plinthar-preview")) {}
};

}  // namespace

QStringList RecentMenus::files() const { return Settings().value(kRecentKey).toStringList(); }

void RecentMenus::remember(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A name reached through a descriptor of this run (a folder named in
    // another encoding) means nothing to the next run: not remembered.
    if (absolute.startsWith(QLatin1String("/proc/"))) return;
    QStringList list = files();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kMostRecent) list.removeLast();
    Settings settings;
    if (settings.readyToWrite()) settings.setValue(kRecentKey, list);
}

void RecentMenus::clear() {
    Settings settings;
    if (settings.readyToWrite()) settings.remove(kRecentKey);
}

}  // namespace widgets
