#pragma once
// A program's own small settings file, ~/.config/plinthar-graphic/NAME.ini:
// the one place where what either program keeps between runs is found.

#include <QSettings>

namespace widgets {

struct ProgramSettings : QSettings {
    // `program` is the file's name: "plinthar-setup" or "plinthar-preview".
    explicit ProgramSettings(const QString& program)
        : QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("plinthar-graphic"),
                    program) {}
};

}  // namespace widgets
