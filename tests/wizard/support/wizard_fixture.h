#pragma once
// A loaded wizard window over temporary drives: C: and D: (the program's
// directory, also the current drive) are temporary directories, E: is a drive
// whose root does not exist, so it is not ready.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/drive_table.h"
#include "platform/host_file_system.h"
#include "platform/temp_dir.h"
#include "scripted_host.h"
#include "support/named.h"
#include "wizard/form1.h"
#include "wizard/support/stage_at.h"

namespace wizard::testing {

class WizardFixture : public ::testing::Test {
  protected:
    // Bitmaps (any bytes do) that the program's directory holds at start-up.
    void Start(const std::vector<std::string>& bitmaps = {"a.bmp", "background.bmp", "Logo.bmp"}) {
        for (const auto& name : bitmaps) programDir.Write(name, "BM");
        Load();
    }

    void Load() {
        QApplication::setQuitOnLastWindowClosed(false);
        drives = std::make_unique<platform::DriveTable>(
            std::vector<platform::Drive>{
                {'C', cDrive.path()}, {'D', programDir.path()}, {'E', cDrive.path() / "no-medium"}},
            'D', programDir.path());
        files = std::make_unique<platform::HostFileSystem>(*drives);
        host.driveTable = drives.get();
        host.files = files.get();
        form = std::make_unique<Form1>(host, nullptr, firstFrame);
        form->Load();
    }

    // How the window Load makes draws its first frame.
    Form1::FirstFrame firstFrame = Form1::FirstFrame::Controls;

    // Shows the window and makes it the active one, so that focus and
    // shortcuts behave as for the user.
    void ShowActive() {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Next() { test_support::Named<QPushButton>(*form, QStringLiteral("Command1(1)"))->click(); }
    void Back() { test_support::Named<QPushButton>(*form, QStringLiteral("Command1(0)"))->click(); }
    void NextTimes(int n) {
        for (int i = 0; i < n; ++i) Next();
    }

    // From the Welcome page to `page`, with one button.
    void WalkTo(int page) {
        if (page <= 8) {
            NextTimes(page);
        } else {
            NextTimes(8);
            test_support::Named<QCheckBox>(*form, QStringLiteral("Check1"))->setChecked(false);
            NextTimes(page - 8);
        }
        ASSERT_EQ(StageAt(*form), page);
    }

    // From the Welcome page to the Finishing page with one button.
    void WalkToFinishing() {
        NextTimes(8);
        test_support::Named<QCheckBox>(*form, QStringLiteral("Check1"))->setChecked(false);
        NextTimes(4);
        ASSERT_EQ(StageAt(*form), 12);
    }

    int VisiblePage() const {
        int shown = -1;
        for (int i = 0; i < 13; ++i) {
            // A page not shown yet has no frame.
            const auto* frame = form->findChild<QGroupBox*>(test_support::Indexed("StageF", i));
            if (frame && !frame->isHidden()) {
                EXPECT_EQ(shown, -1) << "two frames shown: " << shown << " and " << i;
                shown = i;
            }
        }
        return shown;
    }

    platform_test::TempDir cDrive;
    platform_test::TempDir programDir;
    std::unique_ptr<platform::DriveTable> drives;
    std::unique_ptr<platform::HostFileSystem> files;
    ScriptedHost host;
    std::unique_ptr<Form1> form;
};

}  // namespace wizard::testing
