#include "platform/temporary_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = ".plinthar-";
constexpr std::string_view kImagePrefix = ".plinthar-image-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kRandomDigits = 16;

// The paths that a signal handler removes. A handler may neither allocate
// nor lock, so the paths live in a table made before any signal can come:
// a slot's text is written first and then the slot is marked used, and a
// handler reads only used slots. One Finish holds at most two files for each
// of its 62 bitmaps and its definition file; a file beyond the table is
// still written safely, only not removed on a signal.
constexpr std::size_t kSlots = 256;
constexpr std::size_t kPathBytes = 4096;
char gPaths[kSlots][kPathBytes];
std::atomic<bool> gUsed[kSlots];
static_assert(std::atomic<bool>::is_always_lock_free, "read by a signal handler");

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction gPrevious[3];

// A signal that comes while the renames of a commit are under way waits for
// their end (see SignalsHeldBack). The handler may run on any thread: it
// notes the signal before it looks whether to wait, and the commit looks
// for a noted signal after it stopped holding, so that none is lost.
std::atomic<int> gHolding{0};
std::atomic<int> gHeldSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");

extern "C" void RemoveOnSignal(int signal) {
    gHeldSignal.store(signal);
    if (gHolding.load() > 0) return;
    // Another thread that stopped holding may have taken the signal to
    // raise it again itself.
    if (gHeldSignal.exchange(0) == 0) return;
    for (std::size_t i = 0; i < kSlots; ++i)
        if (gUsed[i].load(std::memory_order_acquire)) ::unlink(gPaths[i]);
    // Then the signal ends the program as it would have without this
    // handler: the action before it, the default one unless the program set
    // its own.
    for (int i = 0; i < 3; ++i)
        if (kSignals[i] == signal) ::sigaction(signal, &gPrevious[i], nullptr);
    ::raise(signal);
}

// Installed with the first temporary file. A signal that the program was
// told to ignore (SIGHUP under nohup) stays ignored.
void InstallHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < 3; ++i) {
            if (::sigaction(kSignals[i], nullptr, &gPrevious[i]) != 0) continue;
            if (!(gPrevious[i].sa_flags & SA_SIGINFO) && gPrevious[i].sa_handler == SIG_IGN)
                continue;
            struct sigaction action {};
            action.sa_handler = RemoveOnSignal;
            sigemptyset(&action.sa_mask);
            for (int s : kSignals) sigaddset(&action.sa_mask, s);
            ::sigaction(kSignals[i], &action, nullptr);
        }
    });
}

std::mutex gSlotsLock;  // between threads; the handler never takes it

int TakeSlot(const fs::path& path) {
    const std::string& text = path.native();
    if (text.size() >= kPathBytes) return -1;
    InstallHandlers();
    const std::lock_guard<std::mutex> hold(gSlotsLock);
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (gUsed[i].load(std::memory_order_relaxed)) continue;
        std::memcpy(gPaths[i], text.c_str(), text.size() + 1);
        gUsed[i].store(true, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

void FreeSlot(int slot) {
    if (slot < 0) return;
    const std::lock_guard<std::mutex> hold(gSlotsLock);
    gUsed[slot].store(false, std::memory_order_release);
}

std::string RandomName(TemporaryKind kind = TemporaryKind::Staged) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    char digits[kRandomDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random()));
    if (kind == TemporaryKind::Image)
        return std::string(kImagePrefix) + std::to_string(::getpid()) + "-" + digits +
               std::string(kSuffix);
    return std::string(kPrefix) + digits + std::string(kSuffix);
}

bool RandomDigits(std::string_view text) {
    if (text.size() != kRandomDigits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The writer's process id in an image temporary's name; 0 for another name.
pid_t ImageWriter(std::string_view name) {
    if (name.size() <= kImagePrefix.size() + kRandomDigits + kSuffix.size() + 1) return 0;
    if (name.substr(0, kImagePrefix.size()) != kImagePrefix) return 0;
    if (name.substr(name.size() - kSuffix.size()) != kSuffix) return 0;
    name.remove_prefix(kImagePrefix.size());
    name.remove_suffix(kSuffix.size());
    const std::string_view digits = name.substr(name.size() - kRandomDigits);
    name.remove_suffix(kRandomDigits);
    if (!RandomDigits(digits) || name.back() != '-') return 0;
    name.remove_suffix(1);
    if (name.empty() || name.size() > 9 || name.front() == '0') return 0;
    pid_t pid = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

}  // namespace

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(other.fd_), slot_(other.slot_), path_(std::move(other.path_)) {
    other.fd_ = -1;
    other.slot_ = -1;
    other.path_.clear();
}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        Remove();
        fd_ = other.fd_;
        slot_ = other.slot_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
        other.slot_ = -1;
        other.path_.clear();
    }
    return *this;
}

namespace {

// Makes a new name in `dir` with `make`, which returns 0 or an errno.
template <typename Make>
int NewName(const fs::path& dir, fs::path& made, int& slot, TemporaryKind kind, Make make) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = dir / RandomName(kind);
        // Watched before it exists, so that no moment passes in which a
        // signal would leave it behind.
        slot = TakeSlot(candidate);
        const int err = make(candidate);
        if (err == 0) {
            made = candidate;
            return 0;
        }
        FreeSlot(slot);
        slot = -1;
        if (err != EEXIST) return err;
    }
    return EEXIST;
}

}  // namespace

int TemporaryFile::Create(const fs::path& dir, TemporaryKind kind) {
    Remove();
    int fd = -1;
    return NewName(dir, path_, slot_, kind, [&](const fs::path& candidate) {
        fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return errno;
        ::flock(fd, LOCK_EX);
        fd_ = fd;
        return 0;
    });
}

void TemporaryFile::Forget() {
    if (fd_ >= 0) ::close(fd_);
    FreeSlot(slot_);
    fd_ = -1;
    slot_ = -1;
    path_.clear();
}

void TemporaryFile::Keep() { Forget(); }

void TemporaryFile::Remove() {
    if (!path_.empty()) ::unlink(path_.c_str());
    Forget();
}

SignalsHeldBack::SignalsHeldBack() { gHolding.fetch_add(1); }

SignalsHeldBack::~SignalsHeldBack() {
    if (gHolding.fetch_sub(1) != 1) return;
    if (const int signal = gHeldSignal.exchange(0)) ::raise(signal);
}

fs::path NewTemporaryName(const fs::path& dir) { return dir / RandomName(); }

bool IsTemporaryFileName(std::string_view name) {
    if (ImageWriter(name) != 0) return true;
    if (name.size() != kPrefix.size() + kRandomDigits + kSuffix.size()) return false;
    if (name.substr(0, kPrefix.size()) != kPrefix) return false;
    if (name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
    return RandomDigits(name.substr(kPrefix.size(), kRandomDigits));
}

namespace {

// A file that another run is writing is locked; one that a run left behind
// is not. (A file that another run made that very instant and has not
// locked yet is taken for a leftover: that run's commit then fails, and
// changes nothing. An image's temporary is also known by its writer's
// process, which closes that gap.)
void RemoveIfUnlocked(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        S_ISREG(opened.st_mode) && ::lstat(path.c_str(), &named) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
        ::unlink(path.c_str());
    }
    ::close(fd);
}

template <typename Stale>
void RemoveStale(const fs::path& dir, Stale stale) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path path = it->path();
        if (stale(path.filename().native())) RemoveIfUnlocked(path);
    }
}

// Whether `pid` has ended and only waits to be reaped: a writer killed
// with the program that started it stays so until the system's first
// process collects it, which some never do.
bool Zombie(pid_t pid) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    std::FILE* f = std::fopen(path, "re");
    if (!f) return false;
    char line[512] = "";
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    // "pid (name) state ...": the name may hold anything but ends at the last ')'.
    const char* end = read ? std::strrchr(line, ')') : nullptr;
    return end != nullptr && end[1] == ' ' && end[2] == 'Z';
}

// An image's temporary names its writer: it is left over only once that
// process is gone, even when it is not locked (a finished image that its
// writer still holds under that name before it uses it).
bool ImageWriterGone(const std::string& name) {
    const pid_t writer = ImageWriter(name);
    if (writer == 0) return false;
    return (::kill(writer, 0) != 0 && errno == ESRCH) || Zombie(writer);
}

}  // namespace

void RemoveStaleTemporaryFiles(const fs::path& dir) {
    RemoveStale(dir, [](const std::string& name) {
        return IsTemporaryFileName(name) && (ImageWriter(name) == 0 || ImageWriterGone(name));
    });
}

void RemoveStaleImageTemporaryFiles(const fs::path& dir) { RemoveStale(dir, ImageWriterGone); }

}  // namespace platform
