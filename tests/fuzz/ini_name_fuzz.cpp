// Checks the definition file's name rule over arbitrary names and answers,
// and the rule of the names Windows can hold over the same names.
//
// Input: one byte of answers (bit 0 answers the first question asked, bit 1
// the second, bit 2 a third, which must never be asked), then the name.

#include <algorithm>
#include <string>

#include "fuzz_input.h"
#include "model/ini_name.h"
#include "model/windows_1252.h"
#include "model/windows_name.h"

namespace {

bool Conforms(const std::string& name) {
    return fuzz::StartsWithNoCase(name, "plin") && fuzz::EndsWithNoCase(name, ".ini");
}

// A byte that no Windows file name holds.
bool ForbiddenByte(char c) {
    return static_cast<unsigned char>(c) < 32 ||
           std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

// Windows' rule written out apart from the model's: every device name listed.
bool WindowsHolds(const std::string& name) {
    if (name.empty() || name.back() == '.' || name.back() == ' ') return false;
    if (std::any_of(name.begin(), name.end(), ForbiddenByte)) return false;
    const std::string base = name.substr(0, name.find('.'));
    // clang-format off
    static const char* const kDevices[] = {
        "con", "prn", "aux", "nul",
        "com0", "com1", "com2", "com3", "com4", "com5", "com6", "com7", "com8", "com9",
        "lpt0", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9",
        "com\xC2\xB9", "com\xC2\xB2", "com\xC2\xB3", "lpt\xC2\xB9", "lpt\xC2\xB2", "lpt\xC2\xB3"};
    // clang-format on
    for (const char* device : kDevices) {
        const std::string_view d(device);
        if (base.size() == d.size() && fuzz::StartsWithNoCase(base, d)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t answers = in.Byte();
    const std::string name = in.Rest();

    int asked = 0;
    int firstYes = -1;  // which question got the first Yes, from 0
    const auto ask = [&] {
        const bool yes = ((answers >> asked) & 1) != 0;
        if (yes && firstYes < 0) firstYes = asked;
        ++asked;
        return yes;
    };
    const std::string result = model::CheckIniName(name, ask);

    FUZZ_CHECK(asked <= 2);

    // The first question is asked exactly when the name lacks the prefix.
    const bool prefixOk = fuzz::StartsWithNoCase(name, "plin");
    if (prefixOk) FUZZ_CHECK(asked <= 1);
    if (!prefixOk) FUZZ_CHECK(asked >= 1);

    if (firstYes < 0) {
        // Only a Yes changes the name, and it then stays byte for byte.
        FUZZ_CHECK(result == name);
        // A second question came exactly when the end did not conform.
        FUZZ_CHECK(asked == (prefixOk ? 0 : 1) + (fuzz::EndsWithNoCase(name, ".ini") ? 0 : 1));
    } else {
        FUZZ_CHECK(Conforms(result));
        // A Yes to the first question leaves nothing for the second.
        if (firstYes == 0) FUZZ_CHECK(asked == 1);

        // "plin", at most four characters of the name, ".ini".
        FUZZ_CHECK(result.size() >= 8);
        const std::string middle = result.substr(4, result.size() - 8);
        std::size_t middleChars = 0;
        if (fuzz::IsValidUtf8(name)) {
            FUZZ_CHECK(fuzz::IsValidUtf8(result));
            FUZZ_CHECK(fuzz::IsValidUtf8(middle, &middleChars));
            FUZZ_CHECK(middleChars <= 4);
            FUZZ_CHECK(name.compare(0, middle.size(), middle) == 0);
            std::size_t nameChars = 0;
            fuzz::IsValidUtf8(name, &nameChars);
            FUZZ_CHECK(middleChars == std::min<std::size_t>(nameChars, 4));
        }
        // Four characters of at most four bytes each, between prefix and
        // extension: never longer than 24 bytes.
        FUZZ_CHECK(result.size() <= 24);

        // A repaired name passes at once the next time the box loses focus.
        int askedAgain = 0;
        const std::string again = model::CheckIniName(result, [&] {
            ++askedAgain;
            return true;
        });
        FUZZ_CHECK(askedAgain == 0);
        FUZZ_CHECK(again == result);
    }

    // Windows' rule: a sentence exactly for the names it cannot hold.
    FUZZ_CHECK(model::WindowsNameProblem(name).empty() == WindowsHolds(name));
    FUZZ_CHECK(model::WindowsNameProblem(result).empty() == WindowsHolds(result));
    // The menu's rule adds the code page: a name the definition file writes
    // without a "?".
    FUZZ_CHECK(model::MenuNameProblem(name).empty() ==
               (WindowsHolds(name) && !model::ToWindows1252(name).replaced));
    // A repaired name is held exactly when the four characters it kept hold
    // no forbidden byte: "plin" and ".ini" around them make every other
    // reason impossible.
    if (firstYes >= 0) {
        const std::string middle = result.substr(4, result.size() - 8);
        FUZZ_CHECK(WindowsHolds(result) ==
                   std::none_of(middle.begin(), middle.end(), ForbiddenByte));
    }

    // The rule keeps no state: the same name and answers give the same name.
    int replayed = 0;
    const std::string replay =
        model::CheckIniName(name, [&] { return ((answers >> replayed++) & 1) != 0; });
    FUZZ_CHECK(replay == result);
    FUZZ_CHECK(replayed == asked);
    return 0;
}
