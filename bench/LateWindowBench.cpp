// A late-game frame in a real window (run under Xvfb with llvmpipe, pinned
// to two cores: `DISPLAY=:N taskset -c 0,1 octoline_bench
// --benchmark_filter=LateWindow`), against its floor: the very SDL calls that
// frame made, replayed by bare SDL code with copies of the same textures,
// frame by frame.
//
// The calls are caught on their way out of the game's painter: this program
// is linked with the SDL functions below wrapped (-Wl,--wrap), and the
// wrappers note the textures' pixels and the frame's draw calls while a
// recording runs, and pass everything through. The recorder is this
// program's own state, as a wrapper of a C function has nowhere else to keep it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BenchDirectory.h"
#include "LateGame.h"
#include "game/week/UpgradeHandler.h"
#include "platform/core/Allocator.h"
#include "platform/render/SdlDisplay.h"
#include "platform/store/SqliteStore.h"

extern "C" {
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_UpdateTexture(SDL_Texture*, const SDL_Rect*, const void*, int);
SDL_Texture* __real_SDL_CreateTextureFromSurface(SDL_Renderer*, SDL_Surface*);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
void __real_SDL_DestroyTexture(SDL_Texture*);
}

namespace {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};
// A draw, a change of the clip rectangle (`clip`; none when `clipOn` is
// false), or a texture copied over the whole target (`copy`).
struct Call {
    SDL_Texture* texture = nullptr;
    bool copy = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool clip = false, clipOn = false;
    SDL_Rect rect{};
};
struct Recorder {
    bool capturing = false; // texture contents
    bool recording = false; // draw calls
    SDL_Renderer* renderer = nullptr;
    SDL_Color clear{};
    std::map<SDL_Texture*, Pixels> textures;
    std::vector<SDL_Texture*> destroyed; // since the replay last looked
    // The frame's calls are the first `count`; the others keep their storage
    // so that recording a frame allocates next to nothing.
    std::vector<Call> calls;
    size_t count = 0;
    Call& Next() {
        if (count == calls.size()) calls.emplace_back();
        return calls[count++];
    }
};
Recorder& TheRecorder() {
    static Recorder recorder;
    return recorder;
}

} // namespace

extern "C" {

int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                              int count, const int* indices, int indexCount) {
    Recorder& r = TheRecorder();
    if (r.recording) {
        r.renderer = renderer;
        Call& call = r.Next();
        call.texture = texture;
        call.copy = false;
        call.vertices.assign(vertices, vertices + count);
        call.indices.assign(indices, indices + indexCount);
        call.clip = false;
    }
    return __real_SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
}

int __wrap_SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    Recorder& r = TheRecorder();
    if (r.recording) {
        Call& call = r.Next();
        call.texture = nullptr;
        call.copy = false;
        call.vertices.clear();
        call.indices.clear();
        call.clip = true;
        call.clipOn = rect != nullptr;
        call.rect = rect ? *rect : SDL_Rect{};
    }
    return __real_SDL_RenderSetClipRect(renderer, rect);
}

// A texture the game draws into (the kept frame, the layer under a dialog)
// and then copies whole: the replay copies a texture of the same size.
int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from,
                          const SDL_Rect* to) {
    Recorder& r = TheRecorder();
    if (r.recording && !from && !to) {
        r.renderer = renderer;
        Call& call = r.Next();
        call.texture = texture;
        call.copy = true;
        call.clip = false;
    }
    return __real_SDL_RenderCopy(renderer, texture, from, to);
}

void __wrap_SDL_DestroyTexture(SDL_Texture* texture) {
    Recorder& r = TheRecorder();
    r.textures.erase(texture);
    r.destroyed.push_back(texture); // its copy goes too
    __real_SDL_DestroyTexture(texture);
}

int __wrap_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    Recorder& r = TheRecorder();
    Uint32 format = 0;
    int w = 0, h = 0;
    if (r.capturing && rect == nullptr && SDL_QueryTexture(texture, &format, nullptr, &w, &h) == 0 &&
        format == SDL_PIXELFORMAT_RGBA32) {
        Pixels& p = r.textures[texture];
        p.width = w;
        p.height = h;
        p.rgba.resize(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            std::memcpy(p.rgba.data() + static_cast<size_t>(y) * w * 4,
                        static_cast<const uint8_t*>(pixels) + y * pitch, static_cast<size_t>(w) * 4);
    }
    return __real_SDL_UpdateTexture(texture, rect, pixels, pitch);
}

SDL_Texture* __wrap_SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = __real_SDL_CreateTextureFromSurface(renderer, surface);
    Recorder& r = TheRecorder();
    if (r.capturing && texture) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)) {
            Pixels& p = r.textures[texture];
            p.width = rgba->w;
            p.height = rgba->h;
            p.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(p.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                            static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                            static_cast<size_t>(rgba->w) * 4);
            SDL_FreeSurface(rgba);
        }
    }
    return texture;
}

int __wrap_SDL_RenderClear(SDL_Renderer* renderer) {
    Recorder& r = TheRecorder();
    if (r.recording) SDL_GetRenderDrawColor(renderer, &r.clear.r, &r.clear.g, &r.clear.b, &r.clear.a);
    return __real_SDL_RenderClear(renderer);
}

} // extern "C"

namespace octo::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The recorded frame as bare SDL draws it: its own copies of the textures.
class Replay {
public:
    explicit Replay(Recorder& r) : _r(r) {}
    ~Replay() {
        for (auto& [original, copy] : _copies)
            SDL_DestroyTexture(copy);
    }
    // Copies the textures the recorded frame draws that it has no copy of
    // yet (outside the timing); false when one was never seen.
    bool Sync() {
        for (SDL_Texture* gone : _r.destroyed)
            if (auto it = _copies.find(gone); it != _copies.end()) {
                SDL_DestroyTexture(it->second);
                _copies.erase(it);
            }
        _r.destroyed.clear();
        bool complete = true;
        for (size_t i = 0; i < _r.count; ++i) {
            SDL_Texture* texture = _r.calls[i].texture;
            if (!texture || _copies.count(texture)) continue;
            auto it = _r.textures.find(texture);
            if (it == _r.textures.end() && _r.calls[i].copy) {
                _copies[texture] = StandIn(texture);
                continue;
            }
            if (it == _r.textures.end()) {
                complete = false;
                continue;
            }
            const Pixels& p = it->second;
            SDL_Texture* copy = SDL_CreateTexture(_r.renderer, SDL_PIXELFORMAT_RGBA32,
                                                  SDL_TEXTUREACCESS_STATIC, p.width, p.height);
            SDL_UpdateTexture(copy, nullptr, p.rgba.data(), p.width * 4);
            SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(texture, &blend);
            SDL_SetTextureBlendMode(copy, blend);
            SDL_ScaleMode scale = SDL_ScaleModeLinear;
            SDL_GetTextureScaleMode(texture, &scale);
            SDL_SetTextureScaleMode(copy, scale);
            _copies[texture] = copy;
        }
        return complete;
    }
    void Frame() {
        SDL_Renderer* renderer = _r.renderer;
        SDL_SetRenderDrawColor(renderer, _r.clear.r, _r.clear.g, _r.clear.b, 255);
        SDL_RenderClear(renderer);
        for (size_t i = 0; i < _r.count; ++i) {
            const Call& call = _r.calls[i];
            if (call.clip)
                SDL_RenderSetClipRect(renderer, call.clipOn ? &call.rect : nullptr);
            else if (call.copy)
                SDL_RenderCopy(renderer, _copies[call.texture], nullptr, nullptr);
            else
                SDL_RenderGeometry(renderer, call.texture ? _copies[call.texture] : nullptr,
                                   call.vertices.data(), static_cast<int>(call.vertices.size()),
                                   call.indices.data(), static_cast<int>(call.indices.size()));
        }
        SDL_RenderPresent(renderer);
    }

private:
    // A texture drawn into has no pixels to copy: the same size, blending and
    // filter over blank pixels cost the same to copy.
    SDL_Texture* StandIn(SDL_Texture* texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        SDL_Texture* copy =
            SDL_CreateTexture(_r.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<uint8_t> blank(static_cast<size_t>(w) * h * 4, 255);
        SDL_UpdateTexture(copy, nullptr, blank.data(), w * 4);
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_SetTextureBlendMode(copy, blend);
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(texture, &scale);
        SDL_SetTextureScaleMode(copy, scale);
        return copy;
    }

    Recorder& _r;
    std::map<SDL_Texture*, SDL_Texture*> _copies;
};

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// Goals: ratio <= 1.2 and p99 <= 16.7 ms, on two cores, with and without the
// week-end dialog. Run it with SDL_RENDER_VSYNC=0: with vsync both sides wait
// for the same refresh. The late game resumes as the shipped game runs it: its
// SQLite store on disk, the city's own spawns and countdowns (the full
// stations' rings filling), the allocator tuned as main tunes it. With the
// dialog, the game is stored in the week's last night and played until the
// dialog is up and has settled.
//
// Every timed frame's calls are recorded as the game makes them and replayed
// right after it; a frame the game does not draw (it looks like the last one,
// as a waiting dialog does) has nothing to replay. frame_*: every frame, as
// the player waits for it; drawn_*, replay_* and ratio: the drawn frames.
// `hits` counts the frames in which the dialog was as the case asks; `drawn`
// those the game drew; draw_calls is the median of the drawn frames' calls.
void BM_LateWindowFrameVsReplay(benchmark::State& state) {
    TuneAllocator(); // as the shipped game's main does
    const int dialogCase = static_cast<int>(state.range(1));
    const bool dialog = dialogCase != 0;
    const std::string& text = dialog ? LateTextBeforeWeekEnd() : LateText();
    Recorder& r = TheRecorder();
    r.capturing = true;
    std::string error;
    DisplayConfig config;                    // 1280x720, as the game opens
    config.keepFrames = state.range(0) != 0; // as a run that takes screenshots
    auto display = CreateSdlDisplay(config, error);
    BenchDirectory dir;
    auto store = display ? OpenSqliteStore(dir.Path(), error) : nullptr;
    if (!store) {
        state.SkipWithError(("no window (run under a display) or no store: " + error).c_str());
        return;
    }
    LateGame game(&text, std::move(store), std::move(display), true);
    const UpgradeHandler* week = game.engine.ActiveScene()->FindComponent<UpgradeHandler>();
    auto dialogShown = [&] { return week && week->IsChoosing(); };
    // Dialog case 2: the window is uncovered before every frame (another
    // window moved off it), so each frame with the dialog is drawn.
    auto uncover = [&] {
        if (dialogCase != 2) return;
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        SDL_PushEvent(&e);
    };
    // Every sprite and label rasterised once; with the dialog, on until it is
    // up and has settled.
    r.recording = true;
    for (int i = 0; i < 30 || (dialog && !dialogShown() && i < 1200); ++i)
        game.engine.Step(LateGame::kFrame);
    for (int i = 0; dialog && i < 60; ++i)
        game.engine.Step(LateGame::kFrame);
    Replay replay(r);
    std::vector<double> frames, drawnFrames, floors, calls;
    int hits = 0, drawn = 0;
    bool complete = true;
    for (auto _ : state) {
        uncover();
        r.count = 0;
        r.recording = true;
        const auto t0 = Clock::now();
        game.engine.Step(LateGame::kFrame);
        const auto t1 = Clock::now();
        r.recording = false;
        frames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (dialogShown() == dialog) ++hits;
        if (game.engine.GetDisplay().LastFrameUnchanged()) continue;
        ++drawn;
        complete = replay.Sync() && complete;
        const auto t2 = Clock::now();
        replay.Frame();
        const auto t3 = Clock::now();
        drawnFrames.push_back(frames.back());
        floors.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
        calls.push_back(static_cast<double>(std::count_if(r.calls.begin(), r.calls.begin() + r.count,
                                                          [](const Call& c) { return !c.clip; })));
    }
    r.recording = false;
    r.capturing = false;
    if (!complete) state.SkipWithError("a texture the frames drew was not seen");
    state.counters["hits"] = hits;
    state.counters["drawn"] = drawn;
    state.counters["trains"] = static_cast<double>(game.Trains());
    state.counters["draw_calls"] = Percentile(calls, 0.5);
    state.counters["frame_p50_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    state.counters["frame_max_ms"] = Percentile(frames, 1.0);
    state.counters["drawn_p50_ms"] = Percentile(drawnFrames, 0.5);
    state.counters["drawn_p99_ms"] = Percentile(drawnFrames, 0.99);
    state.counters["replay_p50_ms"] = Percentile(floors, 0.5);
    state.counters["replay_p99_ms"] = Percentile(floors, 0.99);
    state.counters["ratio"] = floors.empty() ? 0 : Percentile(drawnFrames, 0.5) / Percentile(floors, 0.5);
}
// Arguments: keepFrames 0 draws straight to the window, as the game does; 1
// through the kept-frame texture, as a run with --screenshot does. dialog 1:
// the week-end dialog waits for a choice (nothing changes, so the window
// rests); 2: the same with the window uncovered before each frame.
BENCHMARK(BM_LateWindowFrameVsReplay)
    ->ArgNames({"keepFrames", "dialog"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

} // namespace
} // namespace octo::bench
