// The window's frame log (--frame-log FILE): one line per pass of the main loop with its whole
// time, its parts and its heap allocations, under the label the script last set with "mark".
#pragma once

#include <cstdio>
#include <memory>
#include <string>

class FrameLog {
  public:
    // The times of one pass, in ms: input, the world's tick, the drawing, the present.
    struct Pass {
        double events = 0, tick = 0, draw = 0, present = 0;
        long allocations = 0;
        bool drawn = false;
        // A drawn pass's drawing calls and the screens' worth of pixels they cover.
        long calls = 0;
        double screens = 0;
    };

    // Logs nothing when path is empty or cannot be written (then error() says so).
    explicit FrameLog(const std::string& path);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    bool on() const { return file_ != nullptr; }
    const std::string& error() const { return error_; }
    // Passes logged after this carry the label.
    void mark(const std::string& label) { label_ = label; }
    void add(const Pass& pass);

  private:
    std::FILE* file_ = nullptr;
    std::string label_ = "start";
    std::string error_;
};
