#include "engine/PaintThreads.h"

#include <algorithm>
#include <deque>
#include <thread>

#include "engine/Platform.h"

namespace eng {

std::vector<Rgba8> PaintJob::take() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Waiting) {
        state_ = State::Painting;
        const auto painter = std::move(painter_);
        lock.unlock();
        std::vector<Rgba8> pixels = (*painter)(&error_);
        lock.lock();
        state_ = State::Done;
        return pixels;
    }
    done_.wait(lock, [this] { return state_ == State::Done; });
    return std::move(pixels_);
}

bool PaintJob::done() {
    const std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

void PaintJob::run() {
    std::unique_lock lock(mutex_);
    if (state_ != State::Waiting) {
        return;
    }
    state_ = State::Painting;
    auto painter = std::move(painter_);
    lock.unlock();
    std::vector<Rgba8> pixels = (*painter)(&error_);
    painter.reset();  // what only it holds goes here, not on the main thread
    lock.lock();
    pixels_ = std::move(pixels);
    state_ = State::Done;
    done_.notify_all();
}

#ifdef __EMSCRIPTEN__

// The web build runs without threads: a picture is painted on the main thread where it is first
// needed.
void paint_on_threads(std::weak_ptr<PaintJob>) {}

void set_painting_ahead(bool) {}

void stop_paint_threads() {}

#else

namespace {

// A few threads beside the main one, leaving a core for it; they end with each world and are
// started again by the next job.
class PaintThreads {
  public:
    ~PaintThreads() { stop(); }

    // Waits for the pictures being painted and forgets the rest, which are then painted when
    // first needed; the next job starts the threads again.
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) {
            t.join();
        }
        const std::lock_guard lock(mutex_);
        threads_.clear();
        queue_.clear();
        stopping_ = false;
    }

    void add(std::weak_ptr<PaintJob> job) {
        {
            const std::lock_guard lock(mutex_);
            if (!ahead_) {
                return;
            }
            queue_.push_back(std::move(job));
            if (threads_.empty()) {
                const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
                for (unsigned i = 0; i < std::min(3u, cores - 1); ++i) {
                    threads_.emplace_back([this] { work(); });
                }
            }
        }
        wake_.notify_one();
    }

    void set_ahead(bool on) {
        const std::lock_guard lock(mutex_);
        ahead_ = on;
    }

  private:
    void work() {
        lower_this_thread_priority();
        for (;;) {
            std::shared_ptr<PaintJob> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) {
                    return;
                }
                job = queue_.front().lock();
                queue_.pop_front();
            }
            if (job) {
                job->run();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<PaintJob> > queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
    bool ahead_ = true;
};

PaintThreads& Threads() {
    static PaintThreads threads;
    return threads;
}

}  // namespace

void paint_on_threads(std::weak_ptr<PaintJob> job) {
    Threads().add(std::move(job));
}

void stop_paint_threads() {
    Threads().stop();
}

void set_painting_ahead(bool on) {
    Threads().set_ahead(on);
}

#endif

}  // namespace eng
