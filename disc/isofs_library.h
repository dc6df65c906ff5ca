#pragma once
// libisofs, set up once for the whole program, and what it has to say:
// its messages wait in its queue rather than go to standard error, and
// whoever made it speak takes them, to tell the author.

#include <cstddef>
#include <string>
#include <vector>

namespace disc {

// Sets the library up on the first call: names on this system are UTF-8
// whatever the locale says, and messages of warning and above are queued.
void InitIsofs();

// The messages that the library queued since this was made, or since the
// last Take.
class IsofsMessages {
  public:
    // Empties the queue of what earlier work left in it.
    IsofsMessages();

    // Takes what waits in the queue: warnings are kept for the author, and
    // an error (of severity SORRY and above) fails the work under way.
    // False once an error came.
    bool Take();

    // The first error, empty when none came.
    const std::string& error() const { return error_; }
    // The warnings, at most kKept of them and a last line that counts the rest.
    std::vector<std::string> warnings() const;

    static constexpr std::size_t kKept = 20;

  private:
    std::string error_;
    std::vector<std::string> warnings_;
    std::size_t more_ = 0;
};

}  // namespace disc
