#pragma once
// The discs an image can be burnt to, and what each holds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace disc {

enum class DiscKind { Cd74, Cd80, Dvd, DvdDl, Bd };

struct DiscFacts {
    DiscKind kind;
    std::string_view name;         // as --disc takes it: "cd80"
    std::string_view description;  // "a CD of 80 minutes"
    std::uint64_t bytes;           // the data it holds, in 2048-byte sectors
};

inline constexpr std::uint64_t kSector = 2048;

// cd74 333,000 sectors; cd80 360,000; dvd 2,295,104 (single layer);
// dvd-dl 4,173,824; bd 12,219,392 (single layer).
const DiscFacts& Facts(DiscKind kind);
std::optional<DiscKind> ParseDiscKind(std::string_view name);
// "cd74|cd80|dvd|dvd-dl|bd", for messages.
std::string DiscKindNames();

// 737280000 as "737,280,000".
std::string GroupedNumber(std::uint64_t n);

}  // namespace disc
