#pragma once
// A child process for tests of what happens across processes: a signal, a
// kill in the middle of a commit, a second writer.

#include <sys/wait.h>
#include <unistd.h>

namespace platform_test {

// Runs `work` in a child, which tells one byte back, and then waits to be
// ended (or ends by itself inside `work`).
struct Child {
    pid_t pid = -1;
    char report = 0;  // the byte that `work` told

    template <typename Work>
    explicit Child(Work work) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(pipeEnds[0]);
            work([&](char byte) {
                [[maybe_unused]] const ssize_t told = ::write(pipeEnds[1], &byte, 1);
            });
            for (;;) ::pause();
        }
        ::close(pipeEnds[1]);
        if (pid > 0 && ::read(pipeEnds[0], &report, 1) != 1) report = 0;
        ::close(pipeEnds[0]);
    }

    // Whether the child ended by `signal`.
    bool EndedBy(int signal) const {
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) &&
               WTERMSIG(status) == signal;
    }

    // The child's exit status, or -1 when a signal ended it.
    int ExitStatus() const {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
};

}  // namespace platform_test
