#pragma once
// Tweens, timed callbacks and routines on game time. The engine owns one
// TweenSystem (Engine::Tweens()) and calls Update() once per frame, which
// advances everything here by Time::Delta(): the global time scale pauses (0)
// or speeds up (2) all of it together.
//
// Sections: TweenRef (chaining on a new tween) - creating tweens - routines -
// control through handles - the frame.
//
// Timing: a tween counts the game time that passes after the frame it was
// created in, and first applies its value in the next Update. Callbacks
// (completions, loop passes, waypoints, routine bodies) run inside Update on
// the main thread. They may kill any tween, their own included, or start new
// ones: kills take effect at once (IsActive turns false, nothing more is
// called) while the bookkeeping is deferred to the end of the update, and new
// tweens start counting from the next frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/PathOptions.h"
#include "platform/tween/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace octo {

class Object;
class Time;
class Tween;
class TweenSystem;

// What every creating call returns: the new tween's handle, with the settings
// that apply to any tween. Converts to TweenHandle.
//     _tween = tweens.TweenFloat(0, 1, 2, setFill).OnComplete(done).LinkTo(GetObject());
class TweenRef {
public:
    TweenRef(TweenSystem& system, TweenHandle handle) : _system(&system), _handle(handle) {}
    // Called once when the tween runs to its end; never when it is killed.
    TweenRef& OnComplete(std::function<void()> fn);
    // The tween dies silently (no completion) once `owner` is destroyed.
    TweenRef& LinkTo(const Object& owner);
    TweenHandle Handle() const { return _handle; }
    operator TweenHandle() const { return _handle; }

private:
    TweenSystem* _system;
    TweenHandle _handle;
};

class TweenSystem {
public:
    explicit TweenSystem(Time& time);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    ~TweenSystem();

    Time& GetTime() const { return *_time; }

    // --- creating tweens --------------------------------------------------
    // Calls fn once after `seconds` of game time, then completes.
    TweenRef Delay(float seconds, std::function<void()> fn);
    // Endless: wait `delay`, call fn, repeat. Never completes; Kill ends it.
    // A delay of 0 or less calls fn once per frame.
    TweenRef Loop(float delay, std::function<void()> fn);
    // Feeds setter the value eased from `from` to `to` over `duration`
    // seconds, exactly `to` on the last step.
    TweenRef TweenFloat(float from, float to, float duration, std::function<void(float)> setter,
                        Ease ease = Ease::Linear);
    TweenRef TweenColor(Rgba from, Rgba to, float duration, std::function<void(Rgba)> setter,
                        Ease ease = Ease::Linear);
    // Turns `object` by `degrees` about z (counter-clockwise for positive
    // degrees), on top of its local rotation at this call. Linked to object.
    TweenRef RotateZ(Object& object, float degrees, float duration, Ease ease = Ease::Linear);
    // Moves object's local position along straight runs through `points` over
    // `duration` seconds, ending exactly on the last point. Linked to object.
    // An empty list completes on the first step without moving.
    TweenRef MoveAlongPath(Object& object, std::vector<Vec3> points, float duration,
                           PathOptions options = {});

    // --- routines -----------------------------------------------------------
    // Runs the routine at once up to its first wait, then on from Update. The
    // system owns the coroutine frame from here on. A routine that ends before
    // its first wait gives a handle that is already inactive.
    TweenRef Start(Routine routine);

    // --- control through handles --------------------------------------------
    // True while the tween or routine runs: not yet complete, not killed, and
    // its linked object (if any) alive. False for stale or default handles.
    bool IsActive(TweenHandle handle) const;
    // Stops without completing (no completion callback). Returns whether
    // anything was running.
    bool Kill(TweenHandle handle);
    // Changes the delay of a loop for the waits after the one under way (when
    // called from the loop's own callback: from the very next wait). Returns
    // false when the handle names no running loop.
    bool SetLoopDelay(TweenHandle handle, float seconds);
    // Stops and discards every tween and routine without completing them.
    void KillAll();
    // Number of tweens and routines running.
    size_t ActiveCount() const;
    // Whether an Update in which no game time passes would do nothing: every
    // running tween and routine has advanced before and only waits for time.
    bool WaitForTime() const;

    // Used by TweenRef; also usable on a handle kept from earlier.
    bool SetOnComplete(TweenHandle handle, std::function<void()> fn);
    bool SetLink(TweenHandle handle, const Object& owner);

    // --- the frame ----------------------------------------------------------
    // Advances every tween and routine by the frame's game-time delta.
    void Update();

private:
    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<Tween> tween;
    };

    TweenRef Add(std::unique_ptr<Tween> tween);
    Tween* Find(TweenHandle handle) const;
    void Finish(Tween& tween);
    // Frees the slots of dead tweens and takes in those added meanwhile; only
    // when no callback runs.
    void Collect();

    Time* _time;
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;    // slot indices to reuse
    std::vector<uint32_t> _running; // slot indices in creation order
    std::vector<uint32_t> _added;   // created while callbacks ran
    int _locked = 0;                // > 0 while Update or a routine's first run is under way
    uint64_t _ended = 0;            // tweens seen to end so far (killed, finished, or their object gone)
    uint64_t _swept = 0;            // _ended when Collect last swept
};

} // namespace octo
