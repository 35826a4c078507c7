// Driver commands from a file, run in the window between frames: a command a frame, and "wait"
// and "frames" counted in the window's own frames and time, so a benchmark can walk the game
// while it is drawn as a player sees it.
#pragma once

#include <fstream>
#include <string>

namespace eng {
class Driver;
}

class WindowScript {
  public:
    // An empty path runs nothing.
    explicit WindowScript(const std::string& path);
    bool ok() const { return path_.empty() || in_.is_open(); }
    // Called once a frame before the world's tick, `dt` the time since the last call; runs the
    // next command unless a wait is still going, and prints its answer on standard output.
    // True when it ran one: the window counts it as the player's input.
    bool step(eng::Driver& driver, float dt);

  private:
    std::string path_;
    std::ifstream in_;
    bool waiting_ = false;
    float wait_seconds_ = 0;
    long wait_frames_ = 0;
};
