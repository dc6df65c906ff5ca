// The main of every GUI test suite: one QApplication for the whole run, in
// the look the programs run with; the platform plugin is "offscreen" unless
// the environment says otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "widgets/app_style.h"
#include "widgets/runtime_dir.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    widgets::PrepareRuntimeDirectory();  // as the programs do: no warning on every start
    widgets::PreferWholePixelScaling();
    QApplication app(argc, argv);
    widgets::SetApplicationStyle();  // the look the programs run with
    // What a program remembers between runs goes to a folder of the run's
    // own, never into the user's settings.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
