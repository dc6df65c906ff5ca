/*
 * Reads and writes the text of autorun.inf. Reading is one pass over the lines that carries the
 * current section and line number along and copies the values it keeps, so the result outlives the
 * input. Writing puts one program path into both commands.
 */
#include "disc/autorun.h"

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
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    AutorunEntries out;
    bool inSection = false;
    int number = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = Trimmed(bytes.substr(start, end - start));
        ++number;
        // CR LF counts as one line end, so it adds one to the number, not two. After a last line
        // without an end, start passes the size and the loop stops.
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
        } else if (key == "icon") {
            // Without a comma rfind gives npos and substr keeps the whole value: "a.exe,0" and
            // "a.exe" both give "a.exe".
            out.icon = std::string(Trimmed(value.substr(0, value.rfind(','))));
            out.iconLine = number;
        }
    }
    return out;
}

std::string ComposeAutorun(std::string_view program) {
    // Windows runs both from the disc's root.
    while (!program.empty() && program.front() == '\\') program.remove_prefix(1);
    const std::string p(program);
    // A blank would split the command, so "my menu.exe" is quoted in open= but stays bare in
    // icon=.
    const bool blanks = p.find_first_of(" \t") != std::string::npos;
    const std::string open = blanks ? "\"" + p + "\"" : p;
    return "[autorun]\r\nopen=" + open + "\r\nicon=" + p + "\r\n";
}

}  // namespace disc
