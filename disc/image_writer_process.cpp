#include "disc/image_writer_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace disc {

namespace {

// What the writer sends: a piece written, then the result.
constexpr char kProgress = 'P';
constexpr char kResult = 'R';

// The fields, each a fixed-size number or a length and its bytes, in the
// order both ends know.
class Message {
  public:
    void Number(std::uint64_t n) { bytes_.append(reinterpret_cast<const char*>(&n), sizeof n); }
    void Text(const std::string& s) {
        Number(s.size());
        bytes_ += s;
    }
    void Byte(char c) { bytes_ += c; }

    // False when the other end is gone.
    bool Send(int fd) const {
        for (std::size_t at = 0; at < bytes_.size();) {
            const ssize_t n = ::send(fd, bytes_.data() + at, bytes_.size() - at, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            at += static_cast<std::size_t>(n);
        }
        return true;
    }

  private:
    std::string bytes_;
};

// Reads the fields back; each call false once the other end is gone.
class Reading {
  public:
    explicit Reading(int fd) : fd_(fd) {}

    bool Exactly(void* to, std::size_t size) {
        auto* out = static_cast<char*>(to);
        for (std::size_t at = 0; at < size;) {
            const ssize_t n = ::read(fd_, out + at, size - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            at += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool Number(std::uint64_t& n) { return Exactly(&n, sizeof n); }
    bool Text(std::string& s) {
        std::uint64_t size = 0;
        constexpr std::uint64_t kLongest = 1 << 24;  // far beyond any path or message
        if (!Number(size) || size > kLongest) return false;
        s.resize(size);
        return Exactly(s.data(), size);
    }
    bool Byte(char& c) { return Exactly(&c, 1); }

  private:
    int fd_;
};

bool ReadRequest(Reading& in, ImageRequest& request) {
    std::uint64_t fixed = 0, time = 0;
    if (!in.Text(request.root) || !in.Text(request.output) || !in.Text(request.label) ||
        !in.Text(request.autorun) || !in.Number(request.capacity) || !in.Number(fixed) ||
        !in.Number(time))
        return false;
    if (fixed != 0) request.fixedTime = static_cast<std::int64_t>(time);
    return true;
}

Message RequestMessage(const ImageRequest& request) {
    Message m;
    m.Text(request.root);
    m.Text(request.output);
    m.Text(request.label);
    m.Text(request.autorun);
    m.Number(request.capacity);
    m.Number(request.fixedTime ? 1 : 0);
    m.Number(static_cast<std::uint64_t>(request.fixedTime.value_or(0)));
    return m;
}

Message ResultMessage(const ImageResult& result) {
    Message m;
    m.Byte(kResult);
    m.Number(result.written ? 1 : 0);
    m.Number(result.cancelled ? 1 : 0);
    m.Text(result.error);
    m.Number(result.bytes);
    m.Text(result.label);
    m.Number(result.warnings.size());
    for (const std::string& warning : result.warnings) m.Text(warning);
    return m;
}

bool ReadResult(Reading& in, ImageResult& result) {
    std::uint64_t written = 0, cancelled = 0, warnings = 0;
    if (!in.Number(written) || !in.Number(cancelled) || !in.Text(result.error) ||
        !in.Number(result.bytes) || !in.Text(result.label) || !in.Number(warnings))
        return false;
    result.written = written != 0;
    result.cancelled = cancelled != 0;
    for (std::uint64_t i = 0; i < warnings; ++i)
        if (!in.Text(result.warnings.emplace_back())) return false;
    return true;
}

// The events until the result; false when the writer ended without one.
bool ReadEvents(Reading& in, const ImageRequest& request, ImageResult& result) {
    for (char kind = 0; in.Byte(kind);) {
        if (kind == kResult) return ReadResult(in, result);
        std::uint64_t written = 0, total = 0;
        if (kind != kProgress || !in.Number(written) || !in.Number(total)) return false;
        if (request.progress) request.progress(written, total);
    }
    return false;
}

// While the writer runs, the signals that would end this process go to the
// writer first, which removes its temporary file as it ends.
constexpr int kForwarded[] = {SIGTERM, SIGINT, SIGHUP};
std::atomic<pid_t> gWriter{0};
std::atomic<int> gSignal{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "read by a signal handler");

extern "C" void ForwardSignal(int signal) {
    gSignal.store(signal);
    if (const pid_t writer = gWriter.load(); writer > 0) ::kill(writer, signal);
}

class ForwardedSignals {
  public:
    ForwardedSignals() {
        gSignal.store(0);
        gWriter.store(0);
        for (std::size_t i = 0; i < std::size(kForwarded); ++i) {
            installed_[i] = ::sigaction(kForwarded[i], nullptr, &previous_[i]) == 0 &&
                            previous_[i].sa_handler != SIG_IGN;
            if (!installed_[i]) continue;
            struct sigaction action {};
            action.sa_handler = ForwardSignal;
            sigemptyset(&action.sa_mask);
            ::sigaction(kForwarded[i], &action, nullptr);
        }
    }
    ~ForwardedSignals() {
        gWriter.store(0);
        for (std::size_t i = 0; i < std::size(kForwarded); ++i)
            if (installed_[i]) ::sigaction(kForwarded[i], &previous_[i], nullptr);
        // Then this process ends as it would have, the writer gone.
        if (const int signal = gSignal.exchange(0)) ::raise(signal);
    }
    ForwardedSignals(const ForwardedSignals&) = delete;
    ForwardedSignals& operator=(const ForwardedSignals&) = delete;

    // The writer runs: a signal that came while it was started goes to it too.
    void Started(pid_t writer) const {
        gWriter.store(writer);
        if (const int signal = gSignal.load()) ::kill(writer, signal);
    }

  private:
    struct sigaction previous_[std::size(kForwarded)]{};
    bool installed_[std::size(kForwarded)] = {};
};

std::string Ended(int status) {
    if (WIFSIGNALED(status))
        return "the image writer was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
               ::strsignal(WTERMSIG(status)) + ")";
    return "the image writer ended without a result (status " +
           std::to_string(WEXITSTATUS(status)) + ")";
}

// The descriptor that a path names as "/proc/self/fd/N/...", as the
// program's arguments give a folder whose name is not UTF-8; -1 for none.
int NamedDescriptor(const std::string& path) {
    constexpr std::string_view kPrefix = "/proc/self/fd/";
    if (path.rfind(kPrefix, 0) != 0) return -1;
    return std::atoi(path.c_str() + kPrefix.size());
}

// Starts `writer`, which is given `socket` and the descriptors the
// request's paths name under the same numbers, so that the paths name the
// same files there; 0, or the errno. Their close-on-exec is cleared for the
// start alone: the command starts no other program meanwhile.
int Start(const std::string& writer, int socket, const ImageRequest& request, pid_t& pid) {
    std::vector<std::pair<int, int>> cleared;
    for (const int fd : {socket, NamedDescriptor(request.root), NamedDescriptor(request.output)}) {
        const int flags = fd < 0 ? -1 : ::fcntl(fd, F_GETFD);
        if (flags < 0 || (flags & FD_CLOEXEC) == 0) continue;
        ::fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC);
        cleared.emplace_back(fd, flags);
    }
    std::string program = writer;
    std::string parent = std::to_string(::getpid());
    std::string channel = std::to_string(socket);
    char* argv[] = {program.data(), parent.data(), channel.data(), nullptr};
    const int err = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    for (const auto& [fd, flags] : cleared) ::fcntl(fd, F_SETFD, flags);
    return err;
}

}  // namespace

ImageResult WriteImageInProcess(const ImageRequest& request, const std::string& writer) {
    ImageResult result;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        result.error = "cannot start the image writer: " + std::string(std::strerror(errno));
        return result;
    }
    const ForwardedSignals forwarded;
    pid_t pid = 0;
    const int err = Start(writer, ends[1], request, pid);
    ::close(ends[1]);
    if (err != 0) {
        ::close(ends[0]);
        result.error = "cannot start the image writer " + writer + ": " + std::strerror(err);
        return result;
    }
    forwarded.Started(pid);
    Reading in(ends[0]);
    const bool answered = RequestMessage(request).Send(ends[0]) && ReadEvents(in, request, result);
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!answered) {
        result = ImageResult();
        result.error = Ended(status);
    }
    return result;
}

int ServeImageWriter(int parent, int socket) {
    // Ended outright, the command takes its writer with it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) return 1;
    Reading in(socket);
    ImageRequest request;
    if (!ReadRequest(in, request)) return 1;
    request.progress = [socket](std::uint64_t written, std::uint64_t total) {
        Message m;
        m.Byte(kProgress);
        m.Number(written);
        m.Number(total);
        m.Send(socket);
    };
    return ResultMessage(WriteImage(request)).Send(socket) ? 0 : 1;
}

}  // namespace disc
