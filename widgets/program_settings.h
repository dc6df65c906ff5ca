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

    // Whether a change made now can be written without waiting. The toolkit
    // waits without end for the lock file beside the settings, and a lock
    // left by a program killed while it wrote can stay unbroken: the window
    // froze. A lock whose program is gone is taken away here; one still held
    // after a moment means the change is not kept this time. Call it before
    // setting a value: what is kept between runs is a convenience.
    bool readyToWrite() const;
};

}  // namespace widgets
