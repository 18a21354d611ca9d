#include "platform/tween/TweenSystem.h"

#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/RoutineTween.h"
#include "platform/tween/TimedTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueTweens.h"

namespace octo {

TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    _system->SetOnComplete(_handle, std::move(fn));
    return *this;
}

TweenRef& TweenRef::LinkTo(const Object& owner) {
    _system->SetLink(_handle, owner);
    return *this;
}

TweenSystem::TweenSystem(Time& time) : _time(&time) {}

TweenSystem::~TweenSystem() {
    KillAll();
}

// --- creating -------------------------------------------------------------

TweenRef TweenSystem::Delay(float seconds, std::function<void()> fn) {
    return Add(std::make_unique<DelayTween>(seconds, std::move(fn)));
}

TweenRef TweenSystem::Loop(float delay, std::function<void()> fn) {
    return Add(std::make_unique<LoopTween>(delay, std::move(fn)));
}

TweenRef TweenSystem::TweenFloat(float from, float to, float duration, std::function<void(float)> setter,
                                 Ease ease) {
    return Add(std::make_unique<ValueTween<float>>(from, to, duration, std::move(setter), ease));
}

TweenRef TweenSystem::TweenColor(Rgba from, Rgba to, float duration, std::function<void(Rgba)> setter,
                                 Ease ease) {
    return Add(std::make_unique<ValueTween<Rgba>>(from, to, duration, std::move(setter), ease));
}

TweenRef TweenSystem::RotateZ(Object& object, float degrees, float duration, Ease ease) {
    return Add(std::make_unique<RotateZTween>(object, degrees, duration, ease));
}

TweenRef TweenSystem::MoveAlongPath(Object& object, std::vector<Vec3> points, float duration,
                                    PathOptions options) {
    if (points.empty()) duration = 0;
    return Add(std::make_unique<PathTween>(object, std::move(points), duration, std::move(options)));
}

TweenRef TweenSystem::Start(Routine routine) {
    if (!routine.Valid()) return {*this, {}};
    auto owned = std::make_unique<RoutineTween>(std::move(routine));
    RoutineTween* raw = owned.get();
    TweenRef ref = Add(std::move(owned));
    // The body may kill itself or others before its first wait: keep every
    // tween object alive until it is back.
    const uint64_t before = _ended;
    ++_locked;
    bool ended = raw->Begin();
    --_locked;
    const uint32_t index = ref.Handle().id - 1;
    if (ended && before == _ended && before == _swept && !_running.empty() && _running.back() == index) {
        // Only this routine ended, before its first wait (a train's leg that
        // needs no hold): its slot alone is freed, with no sweep of every
        // tween, which would make starting a large city's trains quadratic.
        raw->dead = true;
        _running.pop_back();
        std::unique_ptr<Tween> done = std::move(_slots[index].tween);
        ++_slots[index].generation;
        _free.push_back(index);
        Collect();    // what the body started joins the running tweens
        done.reset(); // its frame's destructors may end others, which sweeps them
        return ref;
    }
    if (ended) {
        raw->dead = true; // nothing can have asked for its completion yet
        ++_ended;
    }
    Collect();
    return ref;
}

TweenRef TweenSystem::Add(std::unique_ptr<Tween> tween) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    tween->createdFrame = _time->FrameCount();
    _slots[index].tween = std::move(tween);
    (_locked > 0 ? _added : _running).push_back(index);
    return {*this, {index + 1, _slots[index].generation}};
}

// --- control --------------------------------------------------------------

Tween* TweenSystem::Find(TweenHandle handle) const {
    if (handle.id == 0 || handle.id > _slots.size()) return nullptr;
    const Slot& slot = _slots[handle.id - 1];
    if (slot.generation != handle.generation) return nullptr;
    return slot.tween.get();
}

bool TweenSystem::IsActive(TweenHandle handle) const {
    Tween* tween = Find(handle);
    return tween && tween->Alive();
}

bool TweenSystem::Kill(TweenHandle handle) {
    Tween* tween = Find(handle);
    if (!tween || !tween->Alive()) return false;
    tween->dead = true;
    ++_ended;
    Collect();
    return true;
}

bool TweenSystem::SetLoopDelay(TweenHandle handle, float seconds) {
    Tween* tween = Find(handle);
    auto* loop = dynamic_cast<LoopTween*>(tween);
    if (!loop || !loop->Alive()) return false;
    loop->SetDelay(seconds);
    return true;
}

void TweenSystem::KillAll() {
    for (const Slot& slot : _slots)
        if (slot.tween) slot.tween->dead = true;
    ++_ended;
    Collect();
}

size_t TweenSystem::ActiveCount() const {
    size_t n = 0;
    for (const Slot& slot : _slots)
        n += slot.tween && slot.tween->Alive();
    return n;
}

bool TweenSystem::WaitForTime() const {
    if (!_added.empty()) return false;
    const long frame = _time->FrameCount();
    for (uint32_t index : _running) {
        const Tween& tween = *_slots[index].tween;
        // One made in the frame just run has its first Update still to come.
        if (tween.Alive() && (tween.createdFrame >= frame || !tween.WaitsForTime())) return false;
    }
    return true;
}

bool TweenSystem::SetOnComplete(TweenHandle handle, std::function<void()> fn) {
    Tween* tween = Find(handle);
    if (!tween || !tween->Alive()) return false;
    tween->onComplete = std::move(fn);
    return true;
}

bool TweenSystem::SetLink(TweenHandle handle, const Object& owner) {
    Tween* tween = Find(handle);
    if (!tween || !tween->Alive()) return false;
    tween->linked = true;
    tween->owner = owner.AliveToken();
    return true;
}

// --- the frame --------------------------------------------------------------

void TweenSystem::Update() {
    const float dt = _time->Delta();
    const long frame = _time->FrameCount();
    ++_locked;
    // _running does not change while locked (new tweens go to _added); _slots
    // may grow, so the tween is looked up afresh each time.
    for (size_t i = 0; i < _running.size(); ++i) {
        // A pause takes effect at once, also when something this frame set
        // it (a button, or a tween before this one ending the game): the
        // frame's step was measured at the old scale, and the tweens still
        // to come must not run on it.
        if (dt > 0 && _time->Scale() <= 0) break;
        Tween* tween = _slots[_running[i]].tween.get();
        if (!tween->Alive()) {
            ++_ended; // also one whose object went: swept below
            continue;
        }
        if (tween->createdFrame == frame) continue;
        if (tween->Advance(dt) && tween->Alive()) Finish(*tween);
    }
    --_locked;
    Collect();
}

void TweenSystem::Finish(Tween& tween) {
    // Dead before the callback: it sees its own tween as ended, and a Kill of
    // it from there is a no-op.
    tween.dead = true;
    ++_ended;
    if (tween.onComplete) tween.onComplete();
}

void TweenSystem::Collect() {
    if (_locked > 0) return;
    // Nothing ended since the last sweep: the new tweens only join the
    // running ones. Sweeping them all at every start would make starting many
    // (a large city's trains on resume) quadratic.
    if (_ended == _swept) {
        _running.insert(_running.end(), _added.begin(), _added.end());
        _added.clear();
        return;
    }
    ++_locked;
    // Destroying a tween runs the destructors of what its callbacks captured
    // (and of a routine's locals), which may kill or start tweens in turn:
    // sweep until nothing more dies.
    for (;;) {
        std::vector<std::unique_ptr<Tween>> graveyard;
        auto sweep = [&](std::vector<uint32_t>& list) {
            size_t keep = 0;
            for (uint32_t index : list) {
                Slot& slot = _slots[index];
                if (slot.tween->Alive()) {
                    list[keep++] = index;
                    continue;
                }
                graveyard.push_back(std::move(slot.tween));
                ++slot.generation;
                _free.push_back(index);
            }
            list.resize(keep);
        };
        sweep(_running);
        sweep(_added);
        _running.insert(_running.end(), _added.begin(), _added.end());
        _added.clear();
        if (graveyard.empty()) break;
        graveyard.clear();
    }
    _swept = _ended;
    --_locked;
}

} // namespace octo
