// Composes every kind of command with both targets from texts split out of
// the input, and moves texts between the CD and drive C:, checking what the
// rules promise whatever the texts hold.
//
// Input: directory NUL name NUL address NUL text (missing fields are empty).

#include <optional>
#include <string>

#include "fuzz_input.h"
#include "model/command_text.h"

namespace {

using model::ActionKind;
using model::CommandTarget;
using model::ComposeCommand;
using model::SwitchCommandTarget;

bool HasDriveDesignation(const std::string& s) {
    return s.size() >= 2 && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z')) &&
           s[1] == ':';
}

bool StartsWithDriveC(const std::string& s) { return fuzz::StartsWithNoCase(s, "c:"); }

// Texts the switch leaves alone in both directions.
bool LeftAlone(const std::string& s) {
    return s.empty() || fuzz::StartsWithNoCase(s, "http") || fuzz::StartsWithNoCase(s, "plin");
}

// The switch against its rule, for any text.
void CheckSwitch(const std::string& text, bool textValid) {
    const std::optional<std::string> toCD = SwitchCommandTarget(text, CommandTarget::OnCD);
    const std::optional<std::string> toC = SwitchCommandTarget(text, CommandTarget::OnDriveC);

    if (LeftAlone(text)) {
        FUZZ_CHECK(toCD && *toCD == text);
        FUZZ_CHECK(toC && *toC == text);
        return;
    }
    // Refused exactly when the text is not in the other form.
    FUZZ_CHECK(toCD.has_value() == StartsWithDriveC(text));
    FUZZ_CHECK(toC.has_value() == (text.front() == '\\'));
    if (toCD) FUZZ_CHECK(*toCD == text.substr(2));
    if (toC) FUZZ_CHECK(*toC == "C:" + text);
    if (textValid) {
        if (toCD) FUZZ_CHECK(fuzz::IsValidUtf8(*toCD));
        if (toC) FUZZ_CHECK(fuzz::IsValidUtf8(*toC));
    }

    // A path from the CD's root goes to drive C: and comes back unchanged.
    if (toC) {
        const std::optional<std::string> back = SwitchCommandTarget(*toC, CommandTarget::OnCD);
        FUZZ_CHECK(back && *back == text);
    }
    // A full path on C: goes to the CD and comes back, its drive letter in
    // upper case.
    if (toCD && text.size() > 2 && text[2] == '\\') {
        const std::optional<std::string> back = SwitchCommandTarget(*toCD, CommandTarget::OnDriveC);
        FUZZ_CHECK(back && *back == "C:" + text.substr(2));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string directory = in.Field();
    const std::string name = in.Field();
    const std::string address = in.Field();
    const std::string text = in.Rest();
    const bool valid =
        fuzz::IsValidUtf8(directory) && fuzz::IsValidUtf8(name) && fuzz::IsValidUtf8(address);

    // Texts that neither the target nor the other inputs touch.
    for (CommandTarget target : {CommandTarget::OnCD, CommandTarget::OnDriveC}) {
        FUZZ_CHECK(ComposeCommand(ActionKind::OpenInternetSite, directory, name, address, target) ==
                   address);
        FUZZ_CHECK(ComposeCommand(ActionKind::OpenSubMenu, directory, name, address, target) ==
                   name);
        FUZZ_CHECK(
            ComposeCommand(ActionKind::ExitButton, directory, name, address, target).empty());
        FUZZ_CHECK(
            ComposeCommand(ActionKind::OwnCommand, directory, name, address, target).empty());
    }

    // The directory with exactly one "\" at its end where a path is joined.
    const bool rootLike = !directory.empty() && directory.back() == '\\';
    const std::string stem = rootLike ? directory.substr(0, directory.size() - 1) : directory;

    for (ActionKind kind : {ActionKind::StartProgram, ActionKind::OpenDirectory}) {
        const std::string onC =
            ComposeCommand(kind, directory, name, address, CommandTarget::OnDriveC);
        const std::string onCD =
            ComposeCommand(kind, directory, name, address, CommandTarget::OnCD);

        // The full form: the picked directory, one "\", then the name as
        // typed (a program) or nothing (a directory).
        const std::string tail = kind == ActionKind::StartProgram ? "\\" + name : "\\";
        FUZZ_CHECK(onC == stem + tail);

        // The CD form loses the drive designation and nothing else; a text
        // without one (only an empty directory makes it) stays whole.
        if (HasDriveDesignation(onC))
            FUZZ_CHECK(onCD == onC.substr(2));
        else
            FUZZ_CHECK(onCD == onC);

        if (valid) {
            FUZZ_CHECK(fuzz::IsValidUtf8(onC));
            FUZZ_CHECK(fuzz::IsValidUtf8(onCD));
        }

        // A directory on C: as the dialog reports it: the two composed forms
        // turn into each other through the switch.
        if (StartsWithDriveC(directory) && directory.size() >= 3 && directory[2] == '\\') {
            const std::optional<std::string> toCD = SwitchCommandTarget(onC, CommandTarget::OnCD);
            FUZZ_CHECK(toCD && *toCD == onCD);
            const std::optional<std::string> toC =
                SwitchCommandTarget(onCD, CommandTarget::OnDriveC);
            FUZZ_CHECK(toC && *toC == "C:" + onCD);
        }
        CheckSwitch(onC, valid);
        CheckSwitch(onCD, valid);
    }

    CheckSwitch(text, fuzz::IsValidUtf8(text));
    CheckSwitch(directory, fuzz::IsValidUtf8(directory));
    return 0;
}
