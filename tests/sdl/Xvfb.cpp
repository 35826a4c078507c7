#include "Xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>

namespace tessera_test {

std::optional<Xvfb> Xvfb::start(std::string& error) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = "cannot make a pipe for Xvfb";
        return std::nullopt;
    }
    // With -displayfd the server picks a free display itself and writes its number once it
    // accepts connections, so there is neither a guess nor a race.
    Launch launch;
    launch.args = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    launch.pass_fd = fds[1];
    auto server = ChildProcess::start(launch, error);
    close(fds[1]);
    if (!server) {
        close(fds[0]);
        return std::nullopt;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.empty() || number.back() != '\n') {
        if (poll(&p, 1, 20000) <= 0) {
            break;
        }
        char buf[16];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        number.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (number.empty() || number.back() != '\n') {
        error = "Xvfb did not come up within 20 s";
        return std::nullopt;
    }
    number.pop_back();
    return Xvfb(std::move(*server), ":" + number);
}

Xvfb::~Xvfb() {
    if (server_) {
        server_->signal(SIGTERM);
        server_->wait_for(std::chrono::seconds(5));
    }
}

}  // namespace tessera_test
