#pragma once
// Texts are UTF-8 throughout; the rules that count characters ("the first
// four characters") count code points, not bytes.

#include <string>
#include <string_view>

namespace model {

// Decodes UTF-8; a byte that does not start a valid sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// The character that starts at byte `i` of `text` (i < size): its code point
// in `out` and how many bytes it takes. A byte that does not start a valid
// sequence is one byte long and gives U+FFFD.
std::size_t DecodeUtf8At(std::string_view text, std::size_t i, char32_t& out);

// The first `count` characters of `text` (all of it when shorter), as the
// bytes of `text`: a byte that is not valid UTF-8 counts as one character and
// is kept as it is.
std::string Utf8Left(std::string_view text, std::size_t count);
// The last `count` characters of `text` (all of it when shorter).
std::string Utf8Right(std::string_view text, std::size_t count);
std::size_t Utf8Length(std::string_view text);

// Whether every byte of `text` is ASCII, which reads the same in UTF-8 and
// in the player's code page.
inline bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// ASCII-only case mapping: the rules compare against ASCII words.
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

}  // namespace model
