// Reads the placement lines out of arbitrary bytes and writes them back.
// Writing what was read gives the very same bytes; writing a moved block
// changes no line but the two of its corner, reads back as the new
// placement to the seven digits the file holds, and leaves the number of
// lines as it was.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "model/menu_definition.h"
#include "model/menu_placement.h"

namespace {

// The lines ended by CR LF, and what follows the last of them.
std::vector<std::string_view> Lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string_view::npos;
         start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    lines.push_back(bytes.substr(start));
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<model::MenuPlacement> read = model::ReadPlacement(bytes);
    if (!read) {
        FUZZ_CHECK(!model::WritePlacement(bytes, model::MenuPlacement{}));
        return 0;
    }
    FUZZ_CHECK(model::WritePlacement(bytes, *read) == bytes);

    model::MenuPlacement moved = *read;
    moved.fit.ButtonsLeft = std::clamp(moved.fit.ButtonsLeft, -30000.0f, 30000.0f) + 7.0f;
    moved.fit.ButtonsTop = std::clamp(moved.fit.ButtonsTop, -30000.0f, 30000.0f) - 3.0f;
    const std::optional<std::string> written = model::WritePlacement(bytes, moved);
    FUZZ_CHECK(written.has_value());
    const std::vector<std::string_view> before = Lines(bytes);
    const std::vector<std::string_view> after = Lines(*written);
    FUZZ_CHECK(after.size() == before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        FUZZ_CHECK(i == 5 || i == 6 || after[i] == before[i]);
    const std::optional<model::MenuPlacement> again = model::ReadPlacement(*written);
    FUZZ_CHECK(again.has_value());
    // The file holds seven significant digits: the new values as written.
    const auto same = [](float a, float b) {
        return model::FormatNumber(a, ".") == model::FormatNumber(b, ".");
    };
    FUZZ_CHECK(same(again->fit.ButtonsLeft, moved.fit.ButtonsLeft));
    FUZZ_CHECK(same(again->fit.ButtonsTop, moved.fit.ButtonsTop));
    model::MenuPlacement back = *again;
    back.fit.ButtonsLeft = read->fit.ButtonsLeft;
    back.fit.ButtonsTop = read->fit.ButtonsTop;
    FUZZ_CHECK(back == *read);
    return 0;
}
