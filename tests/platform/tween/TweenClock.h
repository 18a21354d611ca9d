#pragma once
// A real game clock and tween system stepped frame by frame, plus a headless
// engine whose scene supplies objects to move (its own clock is not used).
#include <cmath>
#include <memory>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenSystem.h"

namespace octo::test {

constexpr float kFrame = 1.0f / 60.0f;

struct TweenClock {
    Time time;
    TweenSystem tweens{time};

    // Runs `count` frames of 1/60 s of real time at the current time scale.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            time.Advance(kFrame);
            tweens.Update();
        }
    }
};

class ObjectSource {
public:
    ObjectSource() : _engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1}) {
        _engine.RegisterScene("t", [](Scene&) {});
        _engine.LoadScene("t");
    }
    Object& Make(const std::string& name = "o") { return _engine.ActiveScene()->CreateObject(name); }
    void DestroyNow(Object& object) {
        _engine.ActiveScene()->Destroy(object);
        _engine.ActiveScene()->FlushDestroyed();
    }
    Engine& GetEngine() { return _engine; }

private:
    Engine _engine;
};

} // namespace octo::test
