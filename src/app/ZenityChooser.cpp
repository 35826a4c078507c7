/*
 * Runs zenity as a child process whose standard output comes back through a pipe. open starts it,
 * and repeated poll calls gather the output until the child has exited, then return the path. A
 * child_ above 0 means a dialog is open. The end of poll and the destructor both release the pipe
 * through Finish.
 */
#include "app/ZenityChooser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

extern char** environ;

namespace {

// zenity on the PATH; empty when there is none.
std::string FindZenity() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path file = std::filesystem::path(dir) / "zenity";
        if (!dir.empty() && ::access(file.c_str(), X_OK) == 0) {
            return file.string();
        }
    }
    return {};
}

}  // namespace

ZenityChooser::~ZenityChooser() {
    // The signal goes first because Finish blocks until the child exits.
    if (child_ > 0) {
        ::kill(child_, SIGTERM);
    }
    Finish();
}

bool ZenityChooser::open(const std::string& title) {
    if (child_ > 0) {
        return true;
    }
    const std::string zenity = FindZenity();
    if (zenity.empty()) {
        return false;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipe ends close on exec, but the copy made here does not, so the child keeps it as
    // standard output.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<std::string> args = {zenity, "--file-selection", "--title=" + title,
                                     "--file-filter=PNG | *.png *.PNG"};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const int spawned =
        posix_spawn(&child_, zenity.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        // A failed spawn leaves the pid unspecified, and the other methods take a positive one for
        // a running child.
        child_ = -1;
        return false;
    }
    pipe_ = fds[0];
    ::fcntl(pipe_, F_SETFL, O_NONBLOCK);
    output_.clear();
    return true;
}

// nullopt means the dialog is still open; an empty string means it was cancelled, failed or was
// not open.
std::optional<std::string> ZenityChooser::poll() {
    if (child_ <= 0) {
        return std::string();
    }
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe_, buffer, sizeof buffer)) > 0;) {
        output_.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) == 0) {
        return std::nullopt;
    }
    // The child is already reaped, so Finish must not wait for this pid again.
    child_ = -1;
    // Picks up what the child wrote between the last read and its exit.
    for (ssize_t n; (n = ::read(pipe_, buffer, sizeof buffer)) > 0;) {
        output_.append(buffer, static_cast<std::size_t>(n));
    }
    Finish();
    const bool chosen = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::string path = chosen ? output_ : std::string();
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) {
        path.pop_back();
    }
    return path;
}

// Both fields go back to -1, so a second call does nothing.
void ZenityChooser::Finish() {
    if (pipe_ >= 0) {
        ::close(pipe_);
        pipe_ = -1;
    }
    if (child_ > 0) {
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }
}
