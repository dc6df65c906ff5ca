#include "platform/host_file_system.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A name that stays inside its directory: not a path, not a way up.
bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("\\/\0", 3)) == std::string::npos;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Reason(int err) { return std::generic_category().message(err); }

std::string LastName(const std::string& drivePath) {
    const std::size_t slash = drivePath.rfind('\\');
    return slash == std::string::npos ? drivePath : drivePath.substr(slash + 1);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Writes a new version of `target` into a temporary file beside it and renames
// that over `target`, so that `target` is either the old file or the complete
// new one, never a part. `fill` writes the content and returns 0 or the errno
// of a failure it meets, leaving in `fill.why` a message of its own when the
// fault lies elsewhere (a source that cannot be read). An existing target keeps
// its permissions; `shown` is the target's name for the author.
template <typename Fill>
model::FsResult WriteBeside(const fs::path& target, const std::string& shown, Fill fill) {
    const auto failure = [&](int err) {
        return model::FsResult::Failure("Cannot write " + Quoted(shown) + ": " + Reason(err));
    };

    // The rename below would replace a read-only file as easily as any other,
    // and for root even its mode would not stop a write: honour it here.
    {
        std::error_code ec;
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::is_regular_file(old) &&
            (old.permissions() & fs::perms::owner_write) == fs::perms::none) {
            return model::FsResult::Failure("Cannot write " + Quoted(shown) +
                                            ": the file is read-only");
        }
    }

    // A hidden name, so that no list shows the half-written file.
    thread_local std::mt19937_64 random{std::random_device{}()};
    fs::path temp;
    File out;
    for (int attempt = 0; attempt < 100 && !out; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        temp = target.parent_path() / (std::string(".plinthar-") + suffix + ".tmp");
        errno = 0;
        out.reset(std::fopen(temp.c_str(), "wbx"));  // "x": never an existing file
        if (!out && errno != EEXIST) return failure(errno ? errno : EIO);
    }
    if (!out) return failure(EEXIST);

    const auto discard = [&](int err) {
        out.reset();
        std::error_code ignored;
        fs::remove(temp, ignored);
        return err;
    };

    if (const int err = fill(out.get(), temp)) {
        discard(err);
        if (fill.why.empty()) return failure(err);
        return model::FsResult::Failure(std::move(fill.why));
    }
    errno = 0;
    if (std::fflush(out.get()) != 0 || std::ferror(out.get())) {
        return failure(discard(errno ? errno : EIO));
    }
    errno = 0;
    if (std::fclose(out.release()) != 0) return failure(discard(errno ? errno : EIO));

    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::is_regular_file(old)) {
        fs::permissions(temp, old.permissions(), fs::perm_options::replace, ec);
        if (ec) return failure(discard(ec.value()));
    }
    fs::rename(temp, target, ec);
    if (ec) return failure(discard(ec.value()));
    return model::FsResult::Success();
}

// Writes a fixed text; its only faults are the destination's.
struct BytesFill {
    const std::string& bytes;
    std::string why;
    int operator()(std::FILE* out, const fs::path&) {
        errno = 0;
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
            return errno ? errno : EIO;
        }
        return 0;
    }
};

// Copies an open source; a failure of either side is named for its file.
// A source with a size is handed to the library, which lets the kernel move
// the bytes as cp does: several times cheaper than a loop through user space
// for large bitmaps. A source that reports no size (a pseudo-file) is read
// through the loop, since the library would copy nothing of it. Either way the
// temporary file keeps the mode it was made with, not the source's: a bitmap
// from a disc would otherwise arrive read-only.
struct CopyFill {
    std::FILE* in;
    fs::path from;
    std::string source, destination;
    std::string why;

    int operator()(std::FILE* out, const fs::path& temp) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(from, ec);
        if (ec || size == 0) return Loop(out);

        const fs::perms mode = fs::status(temp, ec).permissions();
        if (ec) return ec.value();
        if (!fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec) || ec) {
            const int err = ec ? ec.value() : EIO;
            why = "Cannot copy " + Quoted(source) + " to " + Quoted(destination) + ": " +
                  Reason(err);
            return err;
        }
        // A source that shrank or failed part-way must not pass for a copy.
        if (fs::file_size(temp, ec) != size || ec) {
            why = "Cannot read " + Quoted(source) + ": " + Reason(EIO);
            return EIO;
        }
        fs::permissions(temp, mode, fs::perm_options::replace, ec);
        return ec ? ec.value() : 0;
    }

    int Loop(std::FILE* out) {
        char buffer[1 << 16];
        for (;;) {
            errno = 0;
            const std::size_t got = std::fread(buffer, 1, sizeof buffer, in);
            if (got < sizeof buffer && std::ferror(in)) {
                const int err = errno ? errno : EIO;
                why = "Cannot read " + Quoted(source) + ": " + Reason(err);
                return err;
            }
            if (got > 0) {
                errno = 0;
                if (std::fwrite(buffer, 1, got, out) != got) {
                    const int err = errno ? errno : EIO;
                    why = "Cannot write " + Quoted(destination) + ": " + Reason(err);
                    return err;
                }
            }
            if (got < sizeof buffer) return 0;
        }
    }
};

}  // namespace

std::optional<std::string> HostFileSystem::FindFile(const std::string& dir,
                                                    const std::string& name) {
    if (!PlainName(name)) return std::nullopt;
    const auto native = drives_.toNative(dir);
    if (!native) return std::nullopt;
    // One lookup of the name itself: no pattern, no listing.
    std::error_code ec;
    if (!fs::is_regular_file(*native / name, ec)) return std::nullopt;
    return name;
}

bool HostFileSystem::SameDirectory(const std::string& a, const std::string& b) {
    const auto na = drives_.toNative(a);
    const auto nb = drives_.toNative(b);
    if (!na || !nb) return false;
    std::error_code ec;
    const bool same = fs::equivalent(*na, *nb, ec);
    return !ec && same;
}

model::FsResult HostFileSystem::CopyFile(const std::string& source,
                                         const std::string& destination) {
    const auto from = drives_.toNative(source);
    if (!from)
        return model::FsResult::Failure("Cannot read " + Quoted(source) +
                                        ": no such drive or path");
    const auto to = drives_.toNative(destination);
    if (!to || !PlainName(LastName(destination))) {
        return model::FsResult::Failure("Cannot write " + Quoted(destination) +
                                        ": not a file name on a drive");
    }

    std::error_code ec;
    if (fs::is_directory(*from, ec)) {
        return model::FsResult::Failure("Cannot read " + Quoted(source) + ": " + Reason(EISDIR));
    }
    errno = 0;
    File in(std::fopen(from->c_str(), "rb"));
    if (!in) {
        return model::FsResult::Failure("Cannot read " + Quoted(source) + ": " +
                                        Reason(errno ? errno : EIO));
    }
    return WriteBeside(*to, destination, CopyFill{in.get(), *from, source, destination, {}});
}

model::FsResult HostFileSystem::ReplaceFile(const std::string& dir, const std::string& name,
                                            const std::string& bytes) {
    const std::string shown = model::JoinPath(dir, name);
    if (!PlainName(name)) {
        return model::FsResult::Failure("Cannot write " + Quoted(shown) +
                                        ": the name is not a plain file name");
    }
    const auto native = drives_.toNative(dir);
    if (!native) {
        return model::FsResult::Failure("Cannot write " + Quoted(shown) +
                                        ": no such drive or path");
    }
    return WriteBeside(*native / name, shown, BytesFill{bytes, {}});
}

// The device and inode that stat reports, following links.
std::optional<model::FileIdentity> HostFileSystem::IdentifyFile(const std::string& path) {
    const auto native = drives_.toNative(path);
    struct stat st {};
    if (!native || ::stat(native->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return model::FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                               static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace platform
