// Classifies arbitrary command texts, the existing files on the CD chosen by
// the input too. The program and its arguments are pieces of the text in
// order; a drive of the user's is never looked up; the program is one the
// callback named, a quoted one, a part that Windows would run, or the whole
// text.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "model/command_meaning.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses which cut points name a file.
    const std::uint8_t files = data[0];
    const std::string_view command(reinterpret_cast<const char*>(data) + 1, size - 1);
    int asked = 0;
    std::string found;
    const model::CommandMeaning m = model::ClassifyCommand(command, [&](std::string_view part) {
        ++asked;
        FUZZ_CHECK(command.substr(0, part.size()) == part);
        FUZZ_CHECK(part.size() < command.size());
        const bool exists = (files >> (asked % 8)) & 1;
        if (exists && found.empty()) found = std::string(part);
        return exists;
    });
    if (m.kind == model::CommandKind::OnDrive) {
        FUZZ_CHECK(asked == 0);
        FUZZ_CHECK(m.drive >= 'A' && m.drive <= 'Z');
    }
    if (command.empty()) FUZZ_CHECK(m.kind == model::CommandKind::Exit && m.program.empty());
    if (!command.empty() && command.front() == '"' &&
        command.find('"', 1) != std::string_view::npos) {
        FUZZ_CHECK(asked == 0 || m.kind == model::CommandKind::WebAddress ||
                   m.kind == model::CommandKind::SubMenu);
        return 0;
    }
    // Unquoted: the program is the first part that was found, else a part
    // Windows would run, else the whole.
    const bool runnable = found.empty() && m.program.size() < command.size() &&
                          model::IsProgramName(m.program) &&
                          command.substr(0, m.program.size()) == m.program;
    FUZZ_CHECK(m.program == (found.empty() ? std::string(command) : found) || runnable ||
               m.kind == model::CommandKind::WebAddress || m.kind == model::CommandKind::SubMenu ||
               m.kind == model::CommandKind::OnDrive);
    FUZZ_CHECK(m.arguments.empty() || command.ends_with(m.arguments));
    const bool path = m.kind == model::CommandKind::OnCd || m.kind == model::CommandKind::OnDrive ||
                      m.kind == model::CommandKind::FromCdRoot;
    FUZZ_CHECK(m.directory == (path && m.program.back() == '\\'));
    return 0;
}
