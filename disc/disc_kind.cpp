/*
 * Holds the table of disc sizes and the lookups over it, by kind and by name, along with the digit
 * grouping used in messages.
 */
#include "disc/disc_kind.h"

#include <array>

namespace disc {

namespace {

// The rows must stay in the order of DiscKind, because Facts uses the kind's value as the index.
constexpr std::array<DiscFacts, 5> kDiscFacts{{
    {DiscKind::Cd74, "cd74", "a CD of 74 minutes", 333000 * kSector},
    {DiscKind::Cd80, "cd80", "a CD of 80 minutes", 360000 * kSector},
    {DiscKind::Dvd, "dvd", "a single-layer DVD", 2295104 * kSector},
    {DiscKind::DvdDl, "dvd-dl", "a double-layer DVD", 4173824 * kSector},
    {DiscKind::Bd, "bd", "a single-layer Blu-ray disc", 12219392 * kSector},
}};

}  // namespace

const DiscFacts& Facts(DiscKind kind) { return kDiscFacts[static_cast<std::size_t>(kind)]; }

std::optional<DiscKind> ParseDiscKind(std::string_view name) {
    for (const DiscFacts& s : kDiscFacts)
        if (s.name == name) return s.kind;
    return std::nullopt;
}

std::string DiscKindNames() {
    std::string out;
    for (const DiscFacts& s : kDiscFacts) out += (out.empty() ? "" : "|") + std::string(s.name);
    return out;
}

std::string GroupedNumber(std::uint64_t n) {
    std::string digits = std::to_string(n);
    // For 737280000 commas go in at 6, then 3. The position is signed, so "12" starts at -1 and is
    // left alone.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

}  // namespace disc
