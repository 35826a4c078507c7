// Programs the tests start and always end: the game itself, Xvfb and xdotool.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessera_test {

struct Launch {
    std::vector<std::string> args;  // args[0] is a path or a name looked up in PATH
    // Changes to the test's own environment; a value of nullopt removes the variable.
    std::map<std::string, std::optional<std::string>> env;
    std::string stdout_path = "/dev/null";
    std::string stderr_path = "/dev/null";
    int pass_fd = -1;  // handed to the program as its file descriptor 3
};

class ChildProcess {
  public:
    // Null with `error` set when the program cannot be started.
    static std::optional<ChildProcess> start(const Launch& launch, std::string& error);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess();  // kills the program if it still runs

    pid_t pid() const { return pid_; }
    void signal(int sig) const;
    // The exit code (128 + signal when killed), or nullopt if it still runs after `timeout`.
    std::optional<int> wait_for(std::chrono::milliseconds timeout);

  private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct Finished {
    int code = -1;  // -1 when it did not finish in time (it was killed) or did not start
    std::string out, err;
};
// Runs a program to its end, killing it after `timeout`.
Finished run_program(const Launch& launch, std::chrono::milliseconds timeout);

// The full path of a program found in PATH, or empty.
std::string find_program(const std::string& name);
std::string read_file(const std::string& path);

}  // namespace tessera_test
