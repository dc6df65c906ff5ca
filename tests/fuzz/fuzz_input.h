#pragma once
// Helpers shared by the fuzz targets: reading typed values and texts out of
// the fuzzer's bytes, an independent UTF-8 check, and a check that aborts so
// that libFuzzer records the input as a crash.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void Fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond)                                      \
    do {                                                      \
        if (!(cond)) ::fuzz::Fail(__FILE__, __LINE__, #cond); \
    } while (0)

namespace fuzz {

// Reads the input front to back. Past the end every read gives zero bytes, so
// a short input is still a complete (if dull) case.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }

    std::uint8_t Byte() {
        if (AtEnd()) return 0;
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    std::int16_t Int16() {
        const std::uint16_t lo = Byte();
        const std::uint16_t hi = Byte();
        return static_cast<std::int16_t>(lo | hi << 8);
    }
    // Four bytes taken as the bits of a float: NaNs, infinities and
    // subnormals come along as often as ordinary values.
    float Float() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return std::bit_cast<float>(bits);
    }
    // The bytes up to the next NUL (which is consumed) or the end.
    std::string Field() {
        if (AtEnd()) return {};
        const std::size_t end = bytes_.find('\0', pos_);
        const std::size_t stop = end == std::string_view::npos ? bytes_.size() : end;
        std::string out(bytes_.substr(pos_, stop - pos_));
        pos_ = end == std::string_view::npos ? bytes_.size() : end + 1;
        return out;
    }
    std::string Rest() {
        std::string out(bytes_.substr(pos_ < bytes_.size() ? pos_ : bytes_.size()));
        pos_ = bytes_.size();
        return out;
    }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// Written apart from the model's decoder so that it checks it.
inline bool IsValidUtf8(std::string_view s, std::size_t* codePoints = nullptr) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF)
            len = 2, cp = b & 0x1Fu;
        else if (b >= 0xE0 && b <= 0xEF)
            len = 3, cp = b & 0x0Fu;
        else if (b >= 0xF0 && b <= 0xF4)
            len = 4, cp = b & 0x07u;
        else
            return false;
        if (s.size() - i < len) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = cp << 6 | (c & 0x3Fu);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    if (codePoints) *codePoints = count;
    return true;
}

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Whether `s` begins with the ASCII word `word`, letter case aside.
inline bool StartsWithNoCase(std::string_view s, std::string_view word) {
    if (s.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (LowerAscii(s[i]) != LowerAscii(word[i])) return false;
    return true;
}

inline bool EndsWithNoCase(std::string_view s, std::string_view word) {
    return s.size() >= word.size() && StartsWithNoCase(s.substr(s.size() - word.size()), word);
}

inline bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace fuzz
