#pragma once
// A headless engine with one empty scene, for render tests.
#include <memory>

#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"

namespace octo::test {

struct RenderScene {
    explicit RenderScene(int width = 1920, int height = 1080)
        : engine({CreateHeadlessDisplay(width, height), CreateMemoryStore(), nullptr, 1}) {
        engine.RegisterScene("t", [](Scene&) {});
        engine.LoadScene("t");
    }
    Scene& scene() { return *engine.ActiveScene(); }
    Engine engine;
};

} // namespace octo::test
