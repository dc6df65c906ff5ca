/*
 * Joins directory and name into a command, or moves a finished command between CD and drive. The
 * two entry points differ in what they strip: composing for the CD drops any drive letter, while
 * switching recognises "C:" alone. Neither keeps state or looks at the disk.
 */
#include "model/command_text.h"

#include "model/utf8.h"

namespace model {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool StartsWithDriveDesignation(const std::string& text) {
    return text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == ':';
}

// "\" is ASCII and never part of a longer UTF-8 sequence, so byte tests on it
// are character tests.
std::string WithoutTrailingBackslash(const std::string& directory) {
    // Callers append their own "\", so a root such as "D:\" and a plain "D:\Menu" both end up with
    // one separator.
    if (!directory.empty() && directory.back() == '\\')
        return directory.substr(0, directory.size() - 1);
    return directory;
}

std::string ApplyTarget(const std::string& text, CommandTarget target) {
    // "D:\a.exe" becomes "\a.exe", a path from the root.
    if (target == CommandTarget::OnCD && StartsWithDriveDesignation(text)) return text.substr(2);
    return text;
}

}  // namespace

std::string ComposeCommand(ActionKind kind, const std::string& directory, const std::string& name,
                           const std::string& address, CommandTarget target) {
    switch (kind) {
        case ActionKind::StartProgram:
            return ApplyTarget(WithoutTrailingBackslash(directory) + "\\" + name, target);
        case ActionKind::OpenDirectory:
            return ApplyTarget(WithoutTrailingBackslash(directory) + "\\", target);
        case ActionKind::OpenInternetSite:
            return address;
        case ActionKind::OpenSubMenu:
            return name;
        case ActionKind::ExitButton:
        case ActionKind::OwnCommand:
            break;
    }
    return {};
}

std::optional<std::string> SwitchCommandTarget(const std::string& text, CommandTarget target) {
    // Must come before the front() call below, which needs at least one character.
    if (text.empty()) return text;
    const std::string head = AsciiLower(Utf8Left(text, 4));
    if (head == "http" || head == "plin") return text;

    if (target == CommandTarget::OnCD) {
        // "C:" is two ASCII characters, so dropping two bytes drops them.
        if (AsciiUpper(Utf8Left(text, 2)) == "C:") return text.substr(2);
        return std::nullopt;
    }
    // Reverses the move to the CD: "\a.exe" becomes "C:\a.exe".
    if (text.front() == '\\') return "C:" + text;
    return std::nullopt;
}

}  // namespace model
