#pragma once
// Directory listings as the platform's directory and file lists show them.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drive_table.h"

namespace platform {

// Whether `name` matches a pattern such as "*.bmp" or "PLIN*.INI" ("*" any
// run, "?" one character), regardless of letter case.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// Names in one block of bytes, in order: a folder of a hundred thousand
// files is two allocations, not a hundred thousand strings. A name is the
// file system's bytes, UTF-8 or not. Copies, and the selections Pick makes,
// share the bytes until one of them is changed, so that the lists and the
// kept read of one directory hold its names once.
class NameBlock {
  public:
    std::size_t size() const {
        if (!data_) return 0;
        return data_->whole ? data_->whole->starts.size() - data_->gaps.size()
                            : data_->starts.size();
    }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t i) const;
    // The same name ended by its zero byte, for a scan of many names that
    // need not be measured first.
    const char* text(std::size_t i) const;
    void reserve(std::size_t names, std::size_t bytes);
    void push_back(std::string_view name);
    // The names as strings, for a short list or a test.
    std::vector<std::string> strings() const;

    // The first row, in order, whose name (ended by its zero byte) `test`
    // accepts; -1 when none does. A long list is searched by reading its
    // bytes in the order they lie, not a row at a time, which for a folder
    // read in the file system's order would jump through memory at each row.
    template <typename Test>
    long firstWhere(const Test& test) const;
    // Whether `other` holds its names in the very same bytes, not a copy.
    bool sharesBlockWith(const NameBlock& other) const {
        return data_ && other.data_ && data_->bytes == other.data_->bytes;
    }

    // The names whose flag in `keep` is set, in order, in this block's
    // bytes: a filter of a large folder makes the list it keeps and nothing
    // more; one that keeps most of the rows lists only those it leaves out.
    NameBlock pick(const std::vector<bool>& keep) const;

    // The names that start at `starts` in `bytes`, in that order, each
    // ended by a zero byte: a directory read hands its names over as they
    // were read, without copying them into list order. Whatever follows a
    // name's zero byte is the reader's.
    static NameBlock Adopt(std::string bytes, std::vector<std::uint32_t> starts);

  private:
    struct Data {
        std::shared_ptr<std::string> bytes;  // the names, each ended by a zero byte
        std::vector<std::uint32_t> starts;   // where each name starts in bytes
        // A pick that keeps most rows of a list: that list, whose starts
        // serve (`starts` stays empty), and each row it leaves out, less the
        // number of rows left out before it (so that they never decrease).
        std::shared_ptr<const Data> whole;
        std::vector<std::uint32_t> gaps;
    };
    std::uint32_t startOf(std::size_t row) const;  // where row `row` starts in the bytes
    std::vector<std::uint32_t> starts() const;     // every row's, in order
    // The first row whose start is one of `sorted`; -1 when none is.
    long firstRowStartingAt(const std::vector<std::uint32_t>& sorted) const;
    Data& own();  // this block's data, copied first while another shares it

    std::shared_ptr<Data> data_;
};

template <typename Test>
long NameBlock::firstWhere(const Test& test) const {
    constexpr std::size_t kShortList = 4096;  // a row at a time costs little
    constexpr std::size_t kFewFound = 64;     // beyond, the row order is quicker
    const std::size_t rows = size();
    if (rows >= kShortList) {
        // Every zero-ended text of the block is tried, other lists' names and
        // folded keys too; only the starts of this list's rows count.
        const std::string& bytes = *data_->bytes;
        std::vector<std::uint32_t> found;
        for (std::size_t at = 0; at < bytes.size() && found.size() <= kFewFound;
             at += std::char_traits<char>::length(bytes.data() + at) + 1)
            if (test(bytes.data() + at)) found.push_back(static_cast<std::uint32_t>(at));
        if (found.size() <= kFewFound) return firstRowStartingAt(found);
    }
    for (std::size_t row = 0; row < rows; ++row)
        if (test(text(row))) return static_cast<long>(row);
    return -1;
}

// Names of the subdirectories of `dir` (drive-letter form), sorted
// case-insensitively, ties by exact name. Hidden entries and names holding a
// "\" are left out. Empty when the directory cannot be read.
NameBlock ListDirectories(const DriveTable& drives, const std::string& dir);

// Names of the files of `dir` matching `pattern` (empty pattern: all files),
// sorted and filtered as above.
NameBlock ListFiles(const DriveTable& drives, const std::string& dir, const std::string& pattern);

// Starts reading the native directory `native` whole on a worker thread, for
// a program that is about to list it while it has other work to do first
// (the toolkit's set-up). The first listing of that directory takes this
// read, waiting for it if need be, provided the directory had been quiet for
// a while before the read began and has not changed since; otherwise it is
// read again. The files that match `pattern` are picked on the worker too,
// for the listing that will ask for them. A later prefetch replaces an
// earlier one. Not for use from more than one thread.
void PrefetchDirectory(const std::filesystem::path& native, const std::string& pattern = {});

// The wall clock that a read's start is compared with the directory's last
// change by: a read is kept, and a read ahead taken, only of a directory
// quiet for some seconds before it began. The system's clock unless another
// is set (a test's, to stand some seconds later); an empty one restores it.
using ListingClock = std::function<std::chrono::system_clock::time_point()>;
void SetListingClock(ListingClock clock);

// Whether the directory `dir` can be read. Inside a ListingScope that has
// read it already, that read answers.
bool CanList(const DriveTable& drives, const std::string& dir);

// While a ListingScope lives, each directory is read once, on its first
// listing, and every later listing of it in the scope comes from that read.
// For a sequence that lists one directory several times with nothing in
// between that could change it: the wizard's start-up fills four lists from
// the same directory. A scope opened inside another adds nothing.
class ListingScope {
  public:
    ListingScope();
    ~ListingScope();
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;

    // Which scope is active on this thread: 0 for none, else a number that
    // no other scope of the run has had. Listings made under one number come
    // from one read of each directory.
    static std::uint64_t activeId();

    struct Cache;

  private:
    std::unique_ptr<Cache> cache_;  // none when an outer scope is active
};

}  // namespace platform
