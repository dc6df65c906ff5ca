#include "model/windows_name.h"

#include "model/utf8.h"
#include "model/windows_1252.h"

namespace model {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// CON, PRN, AUX, NUL, or COM / LPT and one digit 0 to 9 or a superscript
// 1, 2 or 3: the names Windows's list reserves for devices.
bool IsDeviceName(std::string_view base) {
    const std::string lower = AsciiLower(base);
    for (const char* device : {"con", "prn", "aux", "nul"})
        if (lower == device) return true;
    const std::string_view stem = std::string_view(lower).substr(0, 3);
    if (lower.size() < 4 || (stem != "com" && stem != "lpt")) return false;
    const std::string_view digit = std::string_view(lower).substr(3);
    if (digit.size() == 1) return digit[0] >= '0' && digit[0] <= '9';
    return digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

// The first character of `name` that Windows-1252 has no byte for, as UTF-8,
// or empty. An invalid UTF-8 sequence decodes to U+FFFD, which is not in
// the code page either.
std::string FirstCharacterOutsideCodePage(std::string_view name) {
    for (char32_t c : DecodeUtf8(name))
        if (Windows1252Byte(c) < 0) return EncodeUtf8(std::u32string(1, c));
    return {};
}

}  // namespace

std::string WindowsNameProblem(std::string_view name) {
    if (name.empty()) return "No name was given.";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32)
            return Quoted(name) + " holds a control character (code " + std::to_string(byte) +
                   "), which Windows does not allow in a file name.";
        if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return Quoted(name) + " holds " + Quoted(std::string(1, c)) +
                   ", which Windows does not allow in a file name.";
    }
    if (name.back() == '.')
        return Quoted(name) + " ends in a dot, which Windows drops from a file name.";
    if (name.back() == ' ')
        return Quoted(name) + " ends in a space, which Windows drops from a file name.";
    const std::string_view base = name.substr(0, name.find('.'));
    if (IsDeviceName(base))
        return Quoted(name) + " names the device " + AsciiUpper(base) + " on Windows, not a file.";
    return {};
}

std::string MenuNameProblem(std::string_view name) {
    if (std::string why = WindowsNameProblem(name); !why.empty()) return why;
    if (const std::string c = FirstCharacterOutsideCodePage(name); !c.empty())
        return Quoted(name) + " holds " + Quoted(c) +
               ", which the Windows-1252 code page of the menu definition file cannot hold: "
               "the player would look for " +
               Quoted(FromWindows1252(ToWindows1252(name).bytes)) + ".";
    return {};
}

}  // namespace model
