#pragma once
// The rules that turn an action chosen on the command page into the command
// text the menu player runs, and that move a finished path between the CD and
// drive C:. Pure text operations: the page shows the results and messages.

#include <optional>
#include <string>

namespace model {

// Numbered as the option buttons Option5(0) to Option5(5).
enum class ActionKind : int {
    StartProgram = 0,
    OpenDirectory = 1,
    OpenInternetSite = 2,
    ExitButton = 3,
    OpenSubMenu = 4,
    OwnCommand = 5,
};

// Numbered as the option buttons Option6(0) and Option6(1).
enum class CommandTarget : int {
    OnCD = 0,      // the drive designation is dropped: a path from the CD's root
    OnDriveC = 1,  // the full path stays whole
};

// What the page shows when SwitchCommandTarget refuses (CR breaks the line).
inline constexpr const char* kSwitchRefusedMessage =
    "Could not change Command:\rUnrecognised Command";

// The command text for `kind`.
// - StartProgram: `directory` (one trailing "\" removed), "\", `name`.
//   OpenDirectory: `directory` (one trailing "\" removed) followed by "\".
//   With `OnCD` the drive designation (a letter and a colon) at the start is
//   dropped; a text that does not begin with one (only an empty `directory`
//   makes such a text, e.g. the single "\") is left as it is, so nothing but
//   a drive designation is ever cut off. `OnDriveC` keeps the text whole,
//   whatever drive it names.
// - OpenInternetSite: `address`, unchanged. OpenSubMenu: `name`, unchanged.
// - ExitButton: the empty text.
// - OwnCommand composes nothing and is not meant to be passed; it gives the
//   empty text.
std::string ComposeCommand(ActionKind kind, const std::string& directory, const std::string& name,
                           const std::string& address, CommandTarget target);

// `text` moved onto `target`, or nothing when it cannot be moved (the caller
// keeps the text and shows kSwitchRefusedMessage). Empty texts and texts
// whose first four characters are "http" or "plin" (any case) come back
// unchanged. To OnCD: a leading "C:" (any case) is dropped, anything else is
// refused. To OnDriveC: a leading "\" gets "C:" in front, anything else is
// refused. Only drive C: is recognised.
std::optional<std::string> SwitchCommandTarget(const std::string& text, CommandTarget target);

}  // namespace model
