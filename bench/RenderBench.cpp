// Drawing cost on the offscreen software renderer: a busy map (2,000 sprites
// and 300 labels) and an empty frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/SdlDisplay.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"
#include "platform/store/KeyValueStore.h"

namespace {

using namespace octo;

// Indexed with i % 6 below, so the modulus must follow the length of this list.
const char* kShapes[] = {"circle-outline", "triangle-outline", "square-outline", "bar",
                         "corner",         "fill-circle"};

// Lays the sprites out 50 to a row: 2,000 of them make 40 rows, with x from -15 to 14.4 and y from
// -10 to 9.5.
void BuildBusyScene(Scene& scene, int sprites, int labels) {
    Object& cam = scene.CreateObject("Camera");
    cam.AddComponent<Camera>().SetOrthographicSize(10);
    for (int i = 0; i < sprites; ++i) {
        Object& o = scene.CreateObject("Sprite");
        o.SetLocalPosition(
            {static_cast<float>(i % 50) * 0.6f - 15, static_cast<float>(i / 50) * 0.5f - 10, 0});
        // 7 and 360 share no factor, so 360 sprites in a row get different angles; sprite 52 gets
        // 364 % 360 = 4 degrees.
        o.SetLocalRotation(Quat::FromZ(static_cast<float>(i * 7 % 360)));
        // The shape repeats after 6 sprites and the hue after 12, which gives 12 pairs of shape
        // and colour.
        auto& sr = o.AddComponent<SpriteRenderer>(kShapes[i % 6], HsvToRgb({(i % 12) / 12.0f, 0.6f, 0.9f}),
                                                  Vec2{0.5f, 0.5f});
        sr.SetZ(static_cast<float>(i % 10));
    }
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < labels; ++i) {
        Object& l = canvas.CreateChild("Label");
        auto& r = l.AddComponent<UiRect>();
        r.SetAnchors({0, 0}, {0, 0});
        r.SetSizeDelta({120, 40});
        // Steps of 125 by 50 leave gaps between the 120 by 40 rectangles. 300 labels fill 15
        // columns and 20 rows, from (60, 30) to (1810, 980).
        r.SetAnchoredPosition({60.0f + (i % 15) * 125.0f, 30.0f + (i / 15) * 50.0f});
        l.AddComponent<Text>(std::to_string(i * 13), 28, Rgba::Black());
    }
}

void RunFrames(benchmark::State& state, int sprites, int labels) {
    std::string error;
    auto display = CreateOffscreenSdlDisplay(1280, 720, error);
    if (!display) {
        // SkipWithError does not leave the function, so the return is needed before the display is
        // used.
        state.SkipWithError(("SDL offscreen drawing unavailable: " + error).c_str());
        return;
    }
    Engine engine({std::move(display), CreateMemoryStore(), nullptr, 1});
    // The captured counts are parameters of this function and outlive the engine, which is
    // destroyed first.
    engine.RegisterScene("bench", [&](Scene& s) { BuildBusyScene(s, sprites, labels); });
    engine.LoadScene("bench");
    engine.Step(1 / 60.0f); // first frame rasterises sprites and glyphs
    for (auto _ : state)
        engine.Step(1 / 60.0f);
}

void BM_RenderBusyFrame(benchmark::State& state) {
    RunFrames(state, 2000, 300);
}
// With both counts at 0 the camera and the canvas are still created, so this is the cost of a
// frame before any sprite or label.
void BM_RenderEmptyFrame(benchmark::State& state) {
    RunFrames(state, 0, 0);
}

BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond);

} // namespace
