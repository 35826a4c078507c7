// Timed routines as C++20 coroutines: a routine waits seconds, frames or a condition between steps.
//
//   eng::Routine Panel::Show() {
//       open();
//       co_await eng::WaitSeconds{0.5f};
//       close();
//   }
//   start_routine(Show());
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/Coroutine.h"

namespace eng {

// What a suspended routine is waiting for.
struct WaitState {
    enum class Kind { None, Frames, Seconds, Until, Routine };
    Kind kind = Kind::None;
    int frames = 0;
    double seconds = 0;
    bool unscaled = false;
    std::function<bool()> until;
    std::uint64_t routine = 0;
};

class Routine {
  public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{handle::from_promise(*this)}; }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Runs until the next wait; rethrows what the routine threw.
    void resume() {
        h_.resume();
        if (h_.promise().error) {
            std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
        }
    }
    WaitState& wait() { return h_.promise().wait; }

  private:
    void reset() {
        if (h_) {
            h_.destroy();
            h_ = {};
        }
    }
    handle h_;
};

// Handle of a started routine; 0 means none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle h) noexcept { h.promise().wait = std::move(state); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the first frame at which at least `seconds` of game time have passed. Reusable.
struct WaitSeconds {
    float seconds = 0;
    bool unscaled = false;
    detail::WaitAwaiter operator co_await() const {
        WaitState s;
        s.kind = WaitState::Kind::Seconds;
        s.seconds = seconds;
        s.unscaled = unscaled;
        return {std::move(s)};
    }
};

// Resumes on the next frame (or after `count` frames).
struct WaitFrames {
    int count = 1;
    detail::WaitAwaiter operator co_await() const {
        WaitState s;
        s.kind = WaitState::Kind::Frames;
        s.frames = count;
        return {std::move(s)};
    }
};
inline WaitFrames next_frame() {
    return {1};
}

// Resumes on the first frame at which the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const {
        WaitState s;
        s.kind = WaitState::Kind::Until;
        s.until = condition;
        return {std::move(s)};
    }
};

// Resumes once another started routine has finished or been stopped.
struct WaitRoutine {
    RoutineHandle routine;
    detail::WaitAwaiter operator co_await() const {
        WaitState s;
        s.kind = WaitState::Kind::Routine;
        s.routine = routine.id;
        return {std::move(s)};
    }
};

}  // namespace eng
