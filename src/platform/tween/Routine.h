#pragma once
// Routines: C++20 coroutines that run across frames with waits in game time.
//
//     Routine Pulse(Object& dot) {
//         for (int i = 0; i < 3; ++i) {
//             dot.SetLocalScale({2, 2, 1});
//             co_await WaitSeconds{0.25f};
//             dot.SetLocalScale(Vec3::One());
//             co_await NextFrame{};
//         }
//     }
//     TweenHandle h = engine.Tweens().Start(Pulse(dot)).LinkTo(dot);
//
// A Routine is created suspended and does nothing until handed to
// TweenSystem::Start, which runs it at once up to its first wait and from then
// on owns its frame (destroyed when the routine ends, is killed, or the system
// goes). A routine never started is destroyed with its Routine value.
#include "platform/tween/Coroutine.h"
#include <utility>

namespace octo {

class Routine {
public:
    enum class Wait { None, Seconds, Frame };

    struct promise_type {
        Wait wait = Wait::None;
        double remaining = 0; // game seconds still to wait, for Wait::Seconds
        bool failed = false;  // ended by an exception

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    // Gives up ownership of the frame (to the tween system).
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Suspends the routine for `seconds` of game time (scaled by the global time
// scale; frozen while it is 0). The routine resumes in the first frame by whose
// end that much game time has passed; 0 or less waits for the next frame.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = Routine::Wait::Seconds;
        handle.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

// Suspends the routine until the next frame's update of the tween system,
// whatever the time scale.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = Routine::Wait::Frame;
    }
    void await_resume() const noexcept {}
};

} // namespace octo
