/*
 * Parses an autorun.inf into the entries it names, and composes one for a command. ChooseAutorun
 * has the command classified, looks its program up in the CD folder and passes the path it finds,
 * less the root, to ComposeAutorun; a refusal returns before that, with a sentence instead of
 * bytes. ReadAutorun stands apart from the other two and works on bytes already in memory.
 */
#include "disc/autorun.h"

#include <algorithm>

#include "disc/cd_path.h"
#include "model/command_meaning.h"
#include "model/utf8.h"

namespace disc {

namespace {

std::string_view Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

AutorunEntries ReadAutorun(std::string_view bytes) {
    // Left in place, a byte order mark would stick to the first line, and "[autorun]" there would
    // not match.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    AutorunEntries out;
    bool inSection = false;
    int number = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = Trimmed(bytes.substr(start, end - start));
        // Counted before the skips below, so blank and comment lines count too; the first line is
        // 1, which leaves 0 for an absent entry.
        ++number;
        // On a last line without a break, `end` is the size: the substr is empty, `start` passes
        // the size and the loop ends.
        start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            inSection = model::AsciiLower(line) == "[autorun]";
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!inSection || eq == std::string_view::npos) continue;
        const std::string key = model::AsciiLower(Trimmed(line.substr(0, eq)));
        const std::string_view value = Trimmed(line.substr(eq + 1));
        if (key == "open") {
            out.open = std::string(value);
            out.openLine = number;
        } else if (key == "shellexecute") {
            out.shellExecute = std::string(value);
            out.shellExecuteLine = number;
        } else if (key == "icon") {
            // "setup.exe,0" gives "setup.exe"; without a comma rfind returns npos, and substr
            // keeps the whole value.
            out.icon = std::string(Trimmed(value.substr(0, value.rfind(','))));
            out.iconLine = number;
        }
    }
    return out;
}

std::string ComposeAutorun(std::string_view file, std::string_view arguments) {
    // Windows starts both from the disc's root.
    while (!file.empty() && file.front() == '\\') file.remove_prefix(1);
    const std::string f(file);
    const bool blanks = f.find_first_of(" \t") != std::string::npos;
    // Unquoted, a blank in the path would end the program's name: "\MY DISC\SETUP.EXE" with "/S"
    // becomes open="MY DISC\SETUP.EXE" /S, while the icon line takes the path without quotes.
    std::string line = blanks ? "\"" + f + "\"" : f;
    if (!arguments.empty()) line += " " + std::string(arguments);
    if (!model::IsProgramName(f)) return "[autorun]\r\nshellexecute=" + line + "\r\n";
    const bool icon = model::AsciiLower(f).ends_with(".exe");
    return "[autorun]\r\nopen=" + line + "\r\n" + (icon ? "icon=" + f + "\r\n" : "");
}

AutorunChoice ChooseAutorun(const std::string& root, std::string_view command) {
    const auto onCd = [&root](std::string_view part) { return ResolveOnCd(root, part).file; };
    const model::CommandMeaning m = model::ClassifyCommand(command, onCd);
    const std::string quoted = "\"" + m.program + "\"";
    switch (m.kind) {
        case model::CommandKind::Exit:
            return {{}, "it names nothing to start"};
        case model::CommandKind::WebAddress:
            return {{}, quoted + " is a web address, not a file on the CD"};
        case model::CommandKind::OnDrive:
            return {{},
                    quoted + " lies on the user's drive " + std::string(1, m.drive) +
                        ":, not on the CD"};
        default:
            break;
    }
    const CdEntry found = ResolveOnCd(root, m.program);
    if (found.directory)
        return {{}, quoted + " is a folder: name a program or a document on the CD"};
    if (!found.file) return {{}, quoted + " is not a file on the CD (" + root + ")"};
    // With root "/cd", "/cd/SETUP/A.EXE" leaves "/SETUP/A.EXE", then "\SETUP\A.EXE";
    // ComposeAutorun drops the leading backslash. The min keeps substr from throwing on a path
    // shorter than the root.
    std::string onDisc = found.path.substr(std::min(found.path.size(), root.size()));
    std::replace(onDisc.begin(), onDisc.end(), '/', '\\');
    if (model::AsciiLower(onDisc).ends_with(".ini"))
        return {{},
                quoted +
                    " is a menu definition file, which Windows would only show as text: "
                    "name the program that shows the menu"};
    return {ComposeAutorun(onDisc, m.arguments), {}};
}

}  // namespace disc
