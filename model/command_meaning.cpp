/*
 * Sorts a command by its text alone, then parts program from arguments. The first matching form
 * decides: empty, web address, sub-menu, then the path forms. Web addresses and sub-menus keep
 * their whole text as the program; path forms go through Split, which may ask the caller's
 * callback about files.
 */
#include "model/command_meaning.h"

#include "model/utf8.h"

namespace model {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeadingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

bool HasDrive(std::string_view text) {
    if (text.size() < 2 || text[1] != ':') return false;
    const char c = text[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsWebAddress(std::string_view text) {
    const std::string head = AsciiLower(text.substr(0, 4));
    return head == "http" || head == "www.";
}

bool IsSubMenu(std::string_view text) {
    // The size test comes first: it keeps the subtraction from wrapping and leaves out a bare
    // ".ini".
    return text.size() > 4 && AsciiLower(text.substr(text.size() - 4)) == ".ini" &&
           text.find_first_of("\\/") == std::string_view::npos;
}

CommandKind KindOfProgram(std::string_view program) {
    if (HasDrive(program)) return CommandKind::OnDrive;
    if (!program.empty() && program.front() == '\\') return CommandKind::OnCd;
    return CommandKind::FromCdRoot;
}

// The program and its arguments: a quoted program, else the shortest part
// cut at a blank that names a file, else the shortest such part that Windows
// would run, else the whole text.
void Split(std::string_view text, bool lookUp, const CdFileExists& exists, CommandMeaning& m) {
    // The text must not be empty here; ClassifyCommand returns before this for an empty command.
    if (text.front() == '"') {
        const std::size_t close = text.find('"', 1);
        if (close != std::string_view::npos) {
            m.program = std::string(text.substr(1, close - 1));
            m.arguments = std::string(TrimLeadingBlanks(text.substr(close + 1)));
            return;
        }
    }
    const auto cutAt = [&](const std::function<bool(std::string_view)>& program) {
        for (std::size_t cut = text.find_first_of(" \t"); cut != std::string_view::npos;
             cut = text.find_first_of(" \t", cut + 1)) {
            // Only the first blank of a run is a cut, and a leading blank is none, so no candidate
            // is empty or ends in a blank.
            if (cut == 0 || IsBlank(text[cut - 1])) continue;
            if (program(text.substr(0, cut))) {
                m.program = std::string(text.substr(0, cut));
                m.arguments = std::string(TrimLeadingBlanks(text.substr(cut)));
                return true;
            }
        }
        return false;
    };
    // An empty callback is skipped, since calling it would throw. Files go before extensions: for
    // "\My App.exe /S", "\My" wins if it exists, else "\My App.exe".
    if (lookUp && exists && cutAt(exists)) return;
    if (cutAt(IsProgramName)) return;
    m.program = std::string(text);
}

}  // namespace

bool IsProgramName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    // A dot in a directory name does no harm: "\v1.2\setup" yields ".2\setup", which matches
    // nothing.
    const std::string extension = AsciiLower(name.substr(dot));
    return extension == ".exe" || extension == ".com" || extension == ".bat" || extension == ".cmd";
}

CommandMeaning ClassifyCommand(std::string_view command, const CdFileExists& exists) {
    CommandMeaning m;
    if (command.empty()) return m;
    if (IsWebAddress(command)) {
        m.kind = CommandKind::WebAddress;
        m.program = std::string(command);
        return m;
    }
    if (IsSubMenu(command)) {
        m.kind = CommandKind::SubMenu;
        m.program = std::string(command);
        return m;
    }
    // An opening quote would hide the drive or backslash, so the kind and drive letter are read
    // behind it; Split still gets the quote, which it needs.
    const std::string_view unquoted = command.front() == '"' ? command.substr(1) : command;
    m.kind = KindOfProgram(unquoted);
    Split(command, m.kind != CommandKind::OnDrive, exists, m);
    if (m.kind == CommandKind::OnDrive) m.drive = AsciiUpper(unquoted.substr(0, 1))[0];
    m.directory = !m.program.empty() && m.program.back() == '\\';
    return m;
}

}  // namespace model
