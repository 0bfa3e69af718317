#pragma once
// Routines: C++20 coroutines owned by a component.
//   Routine Blink(float t) { co_await WaitSeconds{t}; ... co_await NextFrame{}; co_await Until{[&]{...}}; }
// A routine starts at once and runs to its first wait. Game-time waits stop while the time scale is 0;
// real-time waits do not. A routine stops for good when its owner is destroyed or its object deactivated.
// A routine can await another routine; the inner one runs to completion first.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind : uint8_t { none, gameTime, realTime, frame, until };
    Kind kind = Kind::none;
    double until = 0;                 // game or real time at which to resume
    uint64_t frame = 0;               // resume in a frame after this one
    std::function<bool()> predicate;  // resume when true
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   // the routine this one awaits
        std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
        bool done = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) {
                    parent.promise().child = {};
                    return parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    [[nodiscard]] Handle Release() { return std::exchange(handle, {}); }
    [[nodiscard]] bool Valid() const { return bool(handle); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
        handle.promise().parent = awaiting;
        awaiting.promise().child = handle;
        return handle;
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

/// Identifies a running routine; reads as stopped once the routine finished or was stopped.
struct RoutineHandle {
    uint64_t id = 0;
    [[nodiscard]] bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
};

namespace detail {
inline void SetWait(Routine::Handle h, RoutineWait w) { h.promise().wait = std::move(w); }
double GameTimeNow();
double RealTimeNow();
uint64_t FrameNow();
}  // namespace detail

/// Waits t seconds of game time (stops at time scale 0, slows in slow motion).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, {RoutineWait::Kind::gameTime, detail::GameTimeNow() + seconds, 0, {}});
    }
    void await_resume() const noexcept {}
};

/// Waits t seconds of real time.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, {RoutineWait::Kind::realTime, detail::RealTimeNow() + seconds, 0, {}});
    }
    void await_resume() const noexcept {}
};

/// Waits until the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, {RoutineWait::Kind::frame, 0, detail::FrameNow(), {}});
    }
    void await_resume() const noexcept {}
};

/// Waits until the predicate is true (checked once per frame; at once if already true).
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, {RoutineWait::Kind::until, 0, 0, predicate});
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
