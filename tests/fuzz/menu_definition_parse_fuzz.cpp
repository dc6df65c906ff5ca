// Reads arbitrary bytes as a Menu Definition File. Whatever is accepted
// composes back to the very same bytes, once each number keeps the spelling
// it was read with ("194.0"); whatever is refused names a line
// that the file has (or 0 for the file as a whole) and says why.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "model/menu_definition.h"
#include "model/menu_definition_parse.h"
#include "model/menu_placement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const model::MenuParseResult parsed = model::ParseMenuDefinition(bytes);

    if (!parsed.ok()) {
        const model::MenuParseError& e = parsed.error;
        // A line that ends in LF or CR counts too, so the lines number at
        // most one more than the line breaks.
        const auto breaks = std::count_if(bytes.begin(), bytes.end(),
                                          [](char c) { return c == '\n' || c == '\r'; });
        FUZZ_CHECK(e.line >= 0 && e.line <= breaks + 1);
        FUZZ_CHECK(!e.expected.empty() && !e.found.empty());
        FUZZ_CHECK(fuzz::IsValidUtf8(e.message()));
        return 0;
    }

    const model::ParsedMenuDefinition& p = *parsed.menu;
    FUZZ_CHECK(p.decimalSeparator == "." || p.decimalSeparator == ",");
    FUZZ_CHECK(p.menu.BackgroundDir.empty() && p.menu.IniName.empty());
    FUZZ_CHECK(p.menu.Gap == p.fit.Gap);
    for (const std::string* text : {&p.menu.Caption, &p.menu.BackgroundFile, &p.menu.DefaultText})
        FUZZ_CHECK(fuzz::IsValidUtf8(*text));
    for (const model::ButtonEntry& b : p.menu.Buttons) {
        FUZZ_CHECK(b.ImageDir.empty());
        FUZZ_CHECK(b.ExitFlag == 0 || b.ExitFlag == 1);
        FUZZ_CHECK(fuzz::IsValidUtf8(b.Command) && fuzz::IsValidUtf8(b.Description));
    }
    const model::ComposedDefinition composed =
        model::ComposeMenuDefinition(p.menu, p.fit, p.program, p.decimalSeparator);
    FUZZ_CHECK(model::KeepNumbersAsRead(composed.bytes, bytes,
                                        {model::kButtonsTopLine, model::kButtonsLeftLine,
                                         model::kCornerLeftLine, model::kCornerRightLine,
                                         model::kFontSizeLine, model::kTextRightLine}) == bytes);
    // Texts that came out of the code page go back into it whole.
    FUZZ_CHECK(composed.replacedFields.empty());
    return 0;
}
