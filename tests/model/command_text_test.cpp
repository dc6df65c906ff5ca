#include "model/command_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using model::ActionKind;
using model::CommandTarget;
using model::ComposeCommand;
using model::SwitchCommandTarget;

constexpr auto CD = CommandTarget::OnCD;
constexpr auto DriveC = CommandTarget::OnDriveC;

struct PathCase {
    ActionKind kind;
    std::string directory;
    std::string name;
    std::string onDrive;  // composed with OnDriveC
    std::string onCD;     // composed with OnCD
};

TEST(ComposeCommand, PathCommandsTrimTheDirectoryAndApplyTheTarget) {
    const std::vector<PathCase> cases = {
        {ActionKind::StartProgram, "D:\\SETUP", "SETUP.EXE", "D:\\SETUP\\SETUP.EXE",
         "\\SETUP\\SETUP.EXE"},
        // At a drive's root there is one "\" after the drive designation.
        {ActionKind::StartProgram, "D:\\", "README.TXT", "D:\\README.TXT", "\\README.TXT"},
        // The picked drive is kept for OnDriveC even when it is not C:.
        {ActionKind::StartProgram, "E:\\A\\B", "x.exe", "E:\\A\\B\\x.exe", "\\A\\B\\x.exe"},
        // The name is taken over as it stands, whatever it holds.
        {ActionKind::StartProgram, "C:\\TOOLS", "no such file?.* ", "C:\\TOOLS\\no such file?.* ",
         "\\TOOLS\\no such file?.* "},
        {ActionKind::StartProgram, "D:\\Müsik", "Läuft.exe", "D:\\Müsik\\Läuft.exe",
         "\\Müsik\\Läuft.exe"},
        {ActionKind::OpenDirectory, "D:\\DOCS", "ignored.txt", "D:\\DOCS\\", "\\DOCS\\"},
        {ActionKind::OpenDirectory, "D:\\", "", "D:\\", "\\"},
        // Only one trailing "\" is removed.
        {ActionKind::OpenDirectory, "D:\\DOCS\\\\", "", "D:\\DOCS\\\\", "\\DOCS\\\\"},
        // An empty directory (the dialog closed by its frame) has no drive
        // designation to drop: OnCD leaves the text whole.
        {ActionKind::OpenDirectory, "", "", "\\", "\\"},
        {ActionKind::StartProgram, "", "X.EXE", "\\X.EXE", "\\X.EXE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory + " | " + c.name);
        EXPECT_EQ(ComposeCommand(c.kind, c.directory, c.name, "http://ignored", DriveC), c.onDrive);
        EXPECT_EQ(ComposeCommand(c.kind, c.directory, c.name, "http://ignored", CD), c.onCD);
    }
}

TEST(ComposeCommand, OtherActionsIgnoreDirectoryAndTarget) {
    for (const auto target : {CD, DriveC}) {
        EXPECT_EQ(ComposeCommand(ActionKind::OpenInternetSite, "D:\\X", "n.exe",
                                 " www.example.org/a b ", target),
                  " www.example.org/a b ");
        EXPECT_EQ(
            ComposeCommand(ActionKind::OpenSubMenu, "D:\\X", "PLINSUB.INI", "http://a", target),
            "PLINSUB.INI");
        EXPECT_EQ(ComposeCommand(ActionKind::ExitButton, "D:\\X", "n.exe", "http://a", target), "");
    }
}

struct SwitchCase {
    std::string text;
    CommandTarget target;
    std::optional<std::string> result;  // nothing: refused
};

TEST(SwitchCommandTarget, RewritesRecognisedTextsAndRefusesTheRest) {
    const std::vector<SwitchCase> cases = {
        // Left alone in both directions.
        {"", CD, ""},
        {"", DriveC, ""},
        {"http://www.example.org", CD, "http://www.example.org"},
        {"HTTP://X", DriveC, "HTTP://X"},
        {"Http", CD, "Http"},
        {"plinsub.ini", DriveC, "plinsub.ini"},
        {"PLIN", CD, "PLIN"},
        // To the CD: only a leading C: is recognised.
        {"c:\\TOOLS\\X.EXE", CD, "\\TOOLS\\X.EXE"},
        {"C:\\TOOLS\\X.EXE", CD, "\\TOOLS\\X.EXE"},
        {"C:", CD, ""},
        {"D:\\X.EXE", CD, std::nullopt},
        {"\\X.EXE", CD, std::nullopt},
        {"C", CD, std::nullopt},
        // To drive C: only a path from a root is recognised.
        {"\\TOOLS\\X.EXE", DriveC, "C:\\TOOLS\\X.EXE"},
        {"\\", DriveC, "C:\\"},
        {"C:\\X.EXE", DriveC, std::nullopt},
        {"D:\\X.EXE", DriveC, std::nullopt},
        {"SETUP.EXE", DriveC, std::nullopt},
        // Shorter than four characters: compared whole, then the drive test.
        {"ht", CD, std::nullopt},
        {"ht", DriveC, std::nullopt},
        {"pli", DriveC, std::nullopt},
        {"C:x", CD, "x"},
        {"\\ht", DriveC, "C:\\ht"},
        // Characters, not bytes: "é" is one character, so "plié" is not "plin"
        // and the text goes on to the drive test.
        {"plié.ini", CD, std::nullopt},
        {"C:é", CD, "é"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + (c.target == CD ? " -> CD" : " -> C:"));
        EXPECT_EQ(SwitchCommandTarget(c.text, c.target), c.result);
    }
}

TEST(SwitchCommandTarget, ComposedPathsMoveBackAndForth) {
    const std::string onC =
        ComposeCommand(ActionKind::StartProgram, "C:\\TOOLS", "X.EXE", "", DriveC);
    const auto onCD = SwitchCommandTarget(onC, CD);
    ASSERT_TRUE(onCD.has_value());
    EXPECT_EQ(*onCD, ComposeCommand(ActionKind::StartProgram, "C:\\TOOLS", "X.EXE", "", CD));
    EXPECT_EQ(SwitchCommandTarget(*onCD, DriveC), onC);
}

}  // namespace
