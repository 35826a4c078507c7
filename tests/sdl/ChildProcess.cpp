/*
 * Runs programs as child processes with their output going to files, and collects how they ended.
 * A launch is resolved to an executable, given its arguments and environment, then forked; the
 * resulting object owns the process until it is reaped. Waiting stores the exit status, and that
 * stored status decides whether the process may still be signalled or killed. The one-call runner
 * at the end puts these steps together around a temporary folder.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/WholeFile.h"

extern char** environ;

namespace tessera_test {

namespace {

// A change without a value removes the variable: with A unset and B set to 2, the inherited A and
// B entries are both skipped and B=2 is appended.
std::vector<std::string> child_environment(
    const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (changes.find(name) == changes.end()) {
            env.push_back(entry);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            env.push_back(name + "=" + *value);
        }
    }
    return env;
}

// The pointers lead into the strings' own buffers, so the vector passed in must stay alive and
// unchanged until execve. The closing null marks the end of the list for it.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) {
        out.push_back(s.data());
    }
    out.push_back(nullptr);
    return out;
}

// A normal exit keeps its code; death by a signal gives 128 plus its number, so SIGKILL (9) reads
// as 137.
int exit_code(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace

// A name with a slash is taken as a path and not searched for; otherwise the first executable
// match in PATH order wins. Empty means not found.
std::string find_program(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return access(name.c_str(), X_OK) == 0 ? name : std::string();
    }
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

std::string read_file(const std::string& path) {
    return eng::read_whole_file(path).value_or("");
}

std::optional<ChildProcess> ChildProcess::start(const Launch& launch, std::string& error) {
    const std::string program = launch.args.empty() ? "" : find_program(launch.args[0]);
    if (program.empty()) {
        error = "cannot find the program " + (launch.args.empty() ? "" : launch.args[0]);
        return std::nullopt;
    }
    // Everything the child needs is made before fork: it only redirects and calls exec.
    std::vector<std::string> args = launch.args, env = child_environment(launch.env);
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    // Close-on-exec drops these descriptors at execve, while the copies dup2 makes at 0, 1 and 2
    // lack the flag and stay open.
    const int out =
        open(launch.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err =
        open(launch.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out < 0 || err < 0 || in < 0) {
        error = "cannot open the output files of " + program;
        for (int fd : {out, err, in}) {
            if (fd >= 0)
                close(fd);
        }
        return std::nullopt;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (launch.pass_fd >= 0) {
            dup2(launch.pass_fd, 3);
        }
        // In its own process group the child misses signals the terminal sends to the parent's
        // group, such as Ctrl-C.
        setpgid(0, 0);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached when execve fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent; start still returns a child, and 127 shows up in wait_for.
        _exit(127);
    }
    close(out);
    close(err);
    close(in);
    if (pid < 0) {
        error = std::string("cannot start ") + program + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return ChildProcess(pid);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), status_(other.status_) {
    // With -1 the moved-from object no longer kills or waits for the process.
    other.pid_ = -1;
}

ChildProcess::~ChildProcess() {
    // A reaped pid may already belong to another process, so a stored status rules out the kill.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

void ChildProcess::signal(int sig) const {
    if (pid_ > 0 && !status_) {
        kill(pid_, sig);
    }
}

// Polls every 10 ms and checks at least once, even with a zero timeout. A timeout leaves the child
// running, so waiting again is possible; a stored status returns at once.
std::optional<int> ChildProcess::wait_for(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) {
        return std::nullopt;
    }
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            status_ = exit_code(status);
        } else if (done < 0 || std::chrono::steady_clock::now() >= until) {
            return std::nullopt;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return status_;
}

Finished run_program(const Launch& launch, std::chrono::milliseconds timeout) {
    char dir_template[] = "/tmp/tessera-run-XXXXXX";
    Finished result;
    if (mkdtemp(dir_template) == nullptr) {
        result.err = "cannot make a temporary folder";
        return result;
    }
    const std::string dir = dir_template;
    Launch l = launch;
    l.stdout_path = dir + "/out";
    l.stderr_path = dir + "/err";
    std::string error;
    if (auto child = ChildProcess::start(l, error)) {
        result.code = child->wait_for(timeout).value_or(-1);
        // Destroying the child kills and reaps it if it timed out, so it has stopped writing
        // before its files are read.
        child.reset();
        result.out = read_file(l.stdout_path);
        result.err = read_file(l.stderr_path);
    } else {
        result.err = error;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}

}  // namespace tessera_test
