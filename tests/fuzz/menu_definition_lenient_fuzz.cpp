// Reads arbitrary bytes as a Menu Definition File edited by hand. A file the
// strict reader accepts is read the same and has no finding; whatever is
// read composes to a file the strict reader accepts; every finding names a
// line the file has.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "model/menu_definition.h"
#include "model/menu_definition_lenient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const model::LenientParseResult lenient = model::ParseHandEditedMenuDefinition(bytes);
    const model::MenuParseResult strict = model::ParseMenuDefinition(bytes);
    if (strict.ok()) {
        FUZZ_CHECK(lenient.findings.empty());
        FUZZ_CHECK(lenient.parsed.ok());
        FUZZ_CHECK(lenient.parsed.menu->menu == strict.menu->menu);
    }
    const auto breaks =
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r'; });
    for (const model::HandEditFinding& f : lenient.findings) {
        FUZZ_CHECK(f.line >= 1 && f.line <= breaks + 2);
        FUZZ_CHECK(fuzz::IsValidUtf8(f.message()));
    }
    if (!lenient.parsed.ok()) return 0;
    const model::ParsedMenuDefinition& p = *lenient.parsed.menu;
    const model::ComposedDefinition composed =
        model::ComposeMenuDefinition(p.menu, p.fit, p.program, p.decimalSeparator);
    const model::MenuParseResult again = model::ParseMenuDefinition(composed.bytes);
    FUZZ_CHECK(again.ok());
    if (composed.replacedFields.empty()) FUZZ_CHECK(again.menu->menu == p.menu);
    return 0;
}
