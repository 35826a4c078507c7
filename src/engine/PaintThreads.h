// Pictures painted off the main thread ahead of their first use. Each is painted once, by
// whichever comes first: a painting thread, or the main thread when it needs the pixels.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace eng {

class PaintJob {
  public:
    explicit PaintJob(std::shared_ptr<const Texture::Painter> painter)
        : painter_(std::move(painter)) {}

    // The pixels: painted here, unless a painting thread has them or is painting them (then
    // this waits for it).
    std::vector<Rgba8> take();
    // On a painting thread: paints unless the job was started already.
    void run();
    // Whether a painting thread has painted it: then `take` does not wait.
    bool done();
    // Why the painter gave no pixels; read after `take`.
    const std::string& error() const { return error_; }

  private:
    enum class State { Waiting, Painting, Done };

    std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Waiting;
    std::shared_ptr<const Texture::Painter> painter_;
    std::vector<Rgba8> pixels_;
    std::string error_;
};

// Queues a job for the painting threads, started on first use; the queue keeps no job alive.
// A no-op while painting ahead is off.
void paint_on_threads(std::weak_ptr<PaintJob> job);
// Whether pictures are painted ahead at all (on by default). The headless driver turns it off:
// it reads pixels only for hit tests and screenshots, and paints those when they are read.
void set_painting_ahead(bool on);
// Lets the jobs being painted end and drops the queue. Called when a world ends, so that no
// painting outlives the game (and the program's end finds the threads gone).
void stop_paint_threads();

}  // namespace eng
