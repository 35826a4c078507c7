// A private X display for window tests: Xvfb on a free display number, ended with the object.
#pragma once

#include <optional>
#include <string>

#include "ChildProcess.h"

namespace tessera_test {

class Xvfb {
  public:
    // Starts a server with one 1280x1024 screen; null with `error` set when it does not come up.
    static std::optional<Xvfb> start(std::string& error);
    Xvfb(Xvfb&&) = default;
    ~Xvfb();

    const std::string& display() const { return display_; }  // ":N"

  private:
    Xvfb(ChildProcess server, std::string display)
        : server_(std::move(server)), display_(std::move(display)) {}
    std::optional<ChildProcess> server_;
    std::string display_;
};

}  // namespace tessera_test
