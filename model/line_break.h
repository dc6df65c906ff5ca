#pragma once
// Where a menu file's lines end.

#include <cstddef>
#include <string_view>

namespace model {

// The first CR or LF in `text` at or after `from`, or npos. One look at each
// byte: find_first_of with the two-character set calls a search for every
// byte, which is most of the time spent reading a menu file.
inline std::size_t FindLineBreak(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n') return i;
    return std::string_view::npos;
}

}  // namespace model
