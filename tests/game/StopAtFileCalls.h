// Runs a piece of code in a child process that is killed just before its n-th system call that
// changes a file (creates, writes, flushes, renames, removes), so that a test can look at what
// a kill at exactly that moment leaves. Linux only: the child is traced with ptrace.
#pragma once

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <functional>
#include <optional>
#include <string>

namespace tessera_test {

inline bool ChangesFiles(unsigned long long nr, unsigned long long flagsOfOpen) {
    const unsigned long long writing = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC;
    switch (nr) {
        case SYS_openat:
#ifdef SYS_open
        case SYS_open:
#endif
            return (flagsOfOpen & writing) != 0;
#ifdef SYS_creat
        case SYS_creat:
        case SYS_rename:
        case SYS_unlink:
        case SYS_mkdir:
        case SYS_rmdir:
#endif
        case SYS_write:
        case SYS_pwrite64:
        case SYS_writev:
        case SYS_fsync:
        case SYS_fdatasync:
        case SYS_ftruncate:
        case SYS_renameat:
        case SYS_renameat2:
        case SYS_unlinkat:
        case SYS_mkdirat:
            return true;
        default:
            return false;
    }
}

struct StopOutcome {
    bool killed = false;  // stopped at the n-th call (else it ran to its end)
    int calls = 0;        // file-changing calls seen
    std::string error;    // the tracing itself failed
};

// `run` in a child; with `stopAt` 0 it runs to its end and `calls` counts its calls.
inline StopOutcome RunStoppedAt(int stopAt, const std::function<void()>& run) {
    StopOutcome out;
    const pid_t child = ::fork();
    if (child < 0) {
        out.error = "fork failed";
        return out;
    }
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            ::_exit(97);
        }
        ::raise(SIGSTOP);
        run();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) {
        out.error = "the child could not be traced";
        return out;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int deliver = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(deliver));
        deliver = 0;
        if (::waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) {
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                out.error = "the child ended with status " + std::to_string(WEXITSTATUS(status));
            }
            return out;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            deliver = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <=
                0 ||
            info.op != PTRACE_SYSCALL_INFO_ENTRY) {
            continue;
        }
        const unsigned long long flags =
            info.entry.nr == SYS_openat ? info.entry.args[2] : info.entry.args[1];
        if (!ChangesFiles(info.entry.nr, flags) || ++out.calls != stopAt) {
            continue;
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        out.killed = true;
        return out;
    }
}

}  // namespace tessera_test
