/*
 * Converts between UTF-8 bytes and code points, and cuts and counts text by characters.
 * DecodeUtf8At is the single decoder: whole-text decoding, length and cutting all step through it,
 * so they agree on where each character starts, in invalid text too. It moves on by at least one
 * byte a call, which is what ends their loops.
 */
#include "model/utf8.h"

namespace model {

std::size_t DecodeUtf8At(std::string_view text, std::size_t i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes; a lower result is an overlong form, such
    // as C0 80 for zero, and is refused below.
    char32_t min = 0;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        out = U'\uFFFD';
        return 1;
    }
    // The last byte needed is at i + extra. A character cut off by the end counts byte by byte: E2
    // 82 alone gives two U+FFFD.
    if (i + extra >= text.size()) {
        out = U'\uFFFD';
        return 1;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            out = U'\uFFFD';
            // Only the lead byte is consumed, so a valid character that follows a broken sequence
            // is still read.
            return 1;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out = U'\uFFFD';
        return 1;
    }
    out = cp;
    return static_cast<std::size_t>(extra) + 1;
}

namespace {

// The byte at which character `count` starts (the end when there are fewer).
std::size_t OffsetOf(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    char32_t cp = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) i += DecodeUtf8At(text, i, cp);
    return i;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // No character takes less than one byte, so the byte count is room enough.
    out.reserve(text.size());
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        i += DecodeUtf8At(text, i, cp);
        out.push_back(cp);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        // Surrogates and values past the last code point have no UTF-8 form; replacing them first
        // keeps the output valid.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = U'\uFFFD';
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Cut on the text's own bytes, not decoded and encoded again: a name that is
// not valid UTF-8 (a file system may hold any bytes) keeps its bytes.
std::string Utf8Left(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, OffsetOf(text, count)));
}

std::string Utf8Right(std::string_view text, std::size_t count) {
    const std::size_t length = Utf8Length(text);
    // Skips the characters before the last `count`: 5 characters and a count of 2 start at the
    // fourth. The test keeps the unsigned subtraction from wrapping when the text is shorter.
    return std::string(text.substr(OffsetOf(text, length > count ? length - count : 0)));
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size(); i += DecodeUtf8At(text, i, cp)) ++n;
    return n;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string AsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace model
