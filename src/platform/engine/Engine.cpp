/*
 * Runs the game's frames and owns the current scene along with the services around it. Each Step
 * advances the clock, feeds input, runs the scene's starts, updates, tweens and late updates, then
 * draws, frees destroyed objects and closes the store's frame. Scene loads requested meanwhile
 * wait in a single pending slot that SwitchScene empties once the frame is over. Shutdown ends
 * everything once, and Step, Rest and LoadScene do nothing after it.
 */
#include "platform/core/Engine.h"

#include <cassert>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Scene.h"
#include "platform/input/FrameInput.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenSystem.h"

namespace octo {

Engine::Engine(EngineServices services)
    : _random(services.seed), _display(std::move(services.display)), _store(std::move(services.store)),
      _ads(std::move(services.ads)), _audio(CreateNullAudio()) {
    assert(_display && _store && "an engine needs a display and a store");
    if (!_ads) _ads = CreateOfflineAds();
    _tweens = std::make_unique<TweenSystem>(_time);
    _physics = std::make_unique<PhysicsWorld>();
    _input = std::make_unique<InputSystem>(*this);
}

void Engine::SetAudio(std::unique_ptr<AudioDevice> audio) {
    if (audio) _audio = std::move(audio);
}

Engine::~Engine() {
    Shutdown();
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    _sceneBuilders[name] = std::move(builder);
}

// True means the request was accepted, not that the scene exists yet: inside a frame or a switch
// it waits. A later request replaces an earlier one still waiting, together with its beforeBuild.
bool Engine::LoadScene(const std::string& name, std::function<void()> beforeBuild) {
    if (_shutDown || !HasScene(name)) return false;
    _pendingScene = name;
    _beforePendingScene = std::move(beforeBuild);
    if (!_inFrame && !_switching) SwitchScene();
    return true;
}

void Engine::SwitchScene() {
    // A builder or a teardown that loads a scene only leaves a request: the
    // scene it runs in must stay alive until it returns.
    _switching = true;
    while (!_pendingScene.empty()) {
        // The request is taken out before any hook runs, so a load requested by the teardown,
        // beforeBuild or the builder lands in an empty slot and gets its own turn of the loop.
        std::string name = std::move(_pendingScene);
        _pendingScene.clear();
        std::function<void()> beforeBuild = std::move(_beforePendingScene);
        _beforePendingScene = nullptr;
        if (_scene) {
            _scene->Teardown();
            _scene.reset();
        }
        // Runs with no scene alive and ahead of the flush below, so store writes made here are
        // flushed before the builder runs.
        if (beforeBuild) beforeBuild();
        // Tweens and routines of the old scene drive objects that are gone.
        _tweens->KillAll();
        _input->Reset();
        // Everything the old scene wrote is durable before the next one reads it.
        _store->Flush();
        _scene = std::make_unique<Scene>(*this, name);
        _still = false;
        _sceneBuilders[name](*_scene);
    }
    _switching = false;
}

void Engine::PollDisplay(FrameInput& out) {
    if (_shutDown) return;
    bool quit = false;
    _display->Poll(out.pointer, quit);
    if (quit) out.quit = true;
    _display->TakeWindowEvents(out.window);
}

void Engine::Step(float unscaledDelta) {
    FrameInput input;
    PollDisplay(input);
    Step(unscaledDelta, input, true);
}

void Engine::Step(float unscaledDelta, const FrameInput& input, bool draw) {
    if (_shutDown) return;
    _inFrame = true;
    // Cleared at the start so that a request made during this frame still counts when _still is
    // worked out below.
    _keepStepping = false;
    _time.Advance(unscaledDelta);
    if (input.quit) _quitRequested = true;
    for (const auto& s : input.pointer)
        _input->Feed(s);

    if (_scene) {
        _scene->RunStarts();
        for (const WindowEvent& e : input.window)
            _windowEvents.Raise(e);
        _input->Process(*_scene);
        _scene->RunUpdates();
        _tweens->Update();
        _scene->RunLateUpdates();
    }
    _endOfFrame.Raise();
    if (_scene) {
        if (draw) _display->Render(*_scene);
        _scene->FlushDestroyed();
    }
    _store->EndFrame();
    _inFrame = false;
    // Worked out before SwitchScene, which resets it to false when a new, still undrawn scene is
    // built.
    _still = draw && _scene && _pendingScene.empty() && _time.Scale() == 0 && input.pointer.empty() &&
             input.window.empty() && !input.quit && !_keepStepping && _display->LastFrameUnchanged() &&
             !_scene->StartsPending() && _tweens->WaitForTime() && !_store->HoldsWrites();
    SwitchScene();
}

void Engine::Rest(float unscaledDelta) {
    if (_shutDown) return;
    _time.Advance(unscaledDelta);
}

void Engine::Shutdown() {
    if (_shutDown) return;
    // Set before the hooks run, so a quit handler can neither load a scene nor step another frame.
    _shutDown = true;
    if (_scene) _scene->NotifyApplicationQuit();
    _quitting.Raise();
    _store->CommitSoon(); // what the last frame's end holds back goes now
    _endOfFrame.Raise();  // last coalesced work (a save requested by the quit hook)
    if (_scene) {
        _scene->Teardown();
        _scene.reset();
    }
    _tweens->KillAll();
    _store->EndFrame();
    _store->Flush();
}

} // namespace octo
