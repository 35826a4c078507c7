// A child process held just before any of its calls that change files (creating, writing,
// flushing, renaming or removing one), so that a test can kill it there and see what a kill at that
// moment leaves, or let another writer in between. No clock is involved: the child only moves
// when the test lets it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace tessera_test {

// The calls are told apart by the x86-64 numbers; elsewhere the tests that need it skip.
#if defined(__x86_64__)
inline constexpr bool kCanTraceCalls = true;
#else
inline constexpr bool kCanTraceCalls = false;
#endif

class TracedChild {
  public:
    // Runs `body` in a forked child; its result is the child's exit status.
    explicit TracedChild(const std::function<int()>& body) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            ::raise(SIGSTOP);
            ::_exit(body());
        }
        attach();
    }
    // Runs a program (args[0] a path) in the child.
    explicit TracedChild(const std::vector<std::string>& args)
        : TracedChild([args] {
              std::vector<char*> argv;
              for (const std::string& a : args) {
                  argv.push_back(const_cast<char*>(a.c_str()));
              }
              argv.push_back(nullptr);
              const int quiet = ::open("/dev/null", O_WRONLY);
              ::dup2(quiet, 1);
              ::dup2(quiet, 2);
              ::execv(argv[0], argv.data());
              return 127;
          }) {}
    ~TracedChild() {
        if (running_) {
            kill();
        }
    }
    TracedChild(const TracedChild&) = delete;
    TracedChild& operator=(const TracedChild&) = delete;

    // Lets it run until it is about to change a file; false when it ended first.
    bool run_to_next_change() {
        while (resume()) {
            if (at_entry_ && changes_files()) {
                return true;
            }
        }
        return false;
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        running_ = false;
        status_ = 128 + SIGKILL;
    }
    // Lets it run to its end: its exit status, or 128 + the signal that ended it.
    int finish() {
        while (resume()) {
        }
        return status_;
    }

  private:
    void attach() {
        int status = 0;
        running_ = pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ && WIFSTOPPED(status);
        if (running_) {
            ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr,
                     PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC);
        }
    }

    // Runs it to its next stop at a system call: false when it ended instead.
    bool resume() {
        int pass = 0;
        while (running_) {
            ::ptrace(PTRACE_SYSCALL, pid_, nullptr, pass);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pass = 0;
            if (WIFEXITED(status) || WIFSIGNALED(status)) {
                running_ = false;
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return false;
            }
            if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
                at_entry_ = !at_entry_;
#if defined(__x86_64__)
                ::ptrace(PTRACE_GETREGS, pid_, nullptr, &regs_);
#endif
                return true;
            }
            if (status >> 8 != (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) {
                pass = WSTOPSIG(status);  // the child's own signal, passed on
            }
        }
        return false;
    }

    bool changes_files() const {
#if defined(__x86_64__)
        const auto writes = [](unsigned long long flags) {
            return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
        };
        switch (regs_.orig_rax) {
            case SYS_open:
                return writes(regs_.rsi);
            case SYS_openat:
                return writes(regs_.rdx);
            case SYS_write:
            case SYS_pwrite64:
            case SYS_writev:
            case SYS_pwritev:
            case SYS_pwritev2:
            case SYS_sendfile:
                return regs_.rdi > 2;  // not the child's own output
            case SYS_creat:
            case SYS_fsync:  // the moment the file's bytes reach the disk
            case SYS_fdatasync:
            case SYS_copy_file_range:
            case SYS_ftruncate:
            case SYS_truncate:
            case SYS_fallocate:
            case SYS_rename:
            case SYS_renameat:
            case SYS_renameat2:
            case SYS_unlink:
            case SYS_unlinkat:
            case SYS_mkdir:
            case SYS_mkdirat:
            case SYS_link:
            case SYS_linkat:
            case SYS_symlink:
            case SYS_symlinkat:
                return true;
            default:
                return false;
        }
#else
        return false;
#endif
    }

    pid_t pid_ = -1;
    bool running_ = false;
    bool at_entry_ = false;
    int status_ = -1;
#if defined(__x86_64__)
    user_regs_struct regs_{};
#endif
};

// Kills a fresh run of `work` (a function, or a program's arguments) before each of its
// file-changing calls in turn, the first, the second and so on, and calls `after(n)` once the
// run killed before its nth change has ended (it checks what the kill left, and puts the files
// back as they were before the run); then lets a last run finish, whose exit status it returns.
template <class Work>
int KillAtEachChange(const Work& work, const std::function<void(int n)>& after) {
    for (int n = 1;; ++n) {
        TracedChild child(work);
        bool stopped = true;
        for (int i = 0; i < n && stopped; ++i) {
            stopped = child.run_to_next_change();
        }
        if (!stopped) {
            return child.finish();
        }
        child.kill();
        after(n);
    }
}

}  // namespace tessera_test
