#pragma once
// The engine: owns the platform services and the active scene, and runs one
// frame at a time on the main thread. Game code reaches the services through
// the engine its objects belong to (Component::GetEngine), never through globals.
// Declared here, on the bottom floor, with the services only named, so a
// service can reach its siblings through the engine without including them;
// it is built and run in platform/engine, the floor above every service.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

namespace octo {

class Scene;
class TweenSystem;
class InputSystem;
class PhysicsWorld;
class Display;
class KeyValueStore;
class AdService;
class AudioDevice;
struct FrameInput;
struct WindowEvent;

using SceneBuilder = std::function<void(Scene&)>;

struct EngineServices {
    std::unique_ptr<Display> display;     // required: headless or a window
    std::unique_ptr<KeyValueStore> store; // required
    std::unique_ptr<AdService> ads;       // optional: offline when null
    uint64_t seed = 0;
};

class Engine {
public:
    explicit Engine(EngineServices services);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& GetTime() { return _time; }
    Random& GetRandom() { return _random; }
    TweenSystem& Tweens() { return *_tweens; }
    InputSystem& Input() { return *_input; }
    PhysicsWorld& Physics() { return *_physics; }
    Display& GetDisplay() { return *_display; }
    KeyValueStore& Store() { return *_store; }
    AdService& Ads() { return *_ads; }
    // Silent (the null device) until a real one is given, before the first
    // scene that plays sounds; null is refused.
    AudioDevice& Audio() { return *_audio; }
    void SetAudio(std::unique_ptr<AudioDevice> audio);

    // --- scenes ----------------------------------------------------------
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return _sceneBuilders.count(name) != 0; }
    // Takes effect at the end of the current frame (at once if no frame runs;
    // from inside a scene's builder or teardown, right after it). The latest
    // request wins. Returns false for an unknown name or after Shutdown.
    // `beforeBuild` runs when the request takes effect, after the old scene's
    // teardown and before the new one is built, so the rest of the frame
    // still belongs to the old scene; a later request drops it.
    bool LoadScene(const std::string& name, std::function<void()> beforeBuild = {});
    Scene* ActiveScene() { return _scene.get(); }

    // --- frames ----------------------------------------------------------
    // Runs one frame whose unscaled length is `unscaledDelta` seconds:
    // input, start-ups, updates, tweens, late updates, end of frame, drawing,
    // destruction, the store's flush and any pending scene change. Does
    // nothing after Shutdown. The input is what the display reports.
    void Step(float unscaledDelta);
    // The same step fed with `input` instead of polling the display (the
    // main loop polls once per frame, which may hold several steps), drawn
    // only when `draw`: a frame shows the state after its last step.
    void Step(float unscaledDelta, const FrameInput& input, bool draw);
    // Collects what the display reported since the last poll.
    void PollDisplay(FrameInput& out);

    // --- frames in which nothing can change ----------------------------------
    // Whether the last step showed that nothing can change until input
    // arrives: game time stands still (paused, a dialog waiting), the step had
    // no input, its frame was drawn and looked exactly like the one before,
    // nothing asked for more steps, no tween or routine would act without
    // game time passing, no component waits to start, no scene change came
    // and the store holds no writes. Such steps need not run: Rest stands in
    // for them.
    bool Still() const { return _still; }
    // Asked during a step by whatever runs on real time or has a deadline of
    // its own that nothing on screen shows (a note timing out, an animation
    // that plays while paused, a save waiting for the writer): the steps must
    // go on.
    void KeepStepping() { _keepStepping = true; }
    // Stands in for a step while the engine is Still: the clocks move on by
    // `unscaledDelta` exactly as that step would have moved them, and nothing
    // else runs.
    void Rest(float unscaledDelta);
    // Raised after every LateUpdate of a frame: the place for work that many
    // calls in one frame should do once (coalesced saves).
    Event<>& EndOfFrame() { return _endOfFrame; }
    // Keys and window changes, raised early in the frame, before the scene's
    // updates. Tests raise it themselves to press a key.
    Event<const WindowEvent&>& WindowEvents() { return _windowEvents; }

    // --- quitting ----------------------------------------------------------
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // Delivers the application-quit hook to the scene, tears it down and makes
    // every store write durable. Safe to call twice.
    void Shutdown();
    Event<>& ApplicationQuitting() { return _quitting; }

private:
    void SwitchScene();

    Time _time;
    Random _random;
    std::unique_ptr<Display> _display;
    std::unique_ptr<KeyValueStore> _store;
    std::unique_ptr<AdService> _ads;
    std::unique_ptr<AudioDevice> _audio;
    std::unique_ptr<TweenSystem> _tweens;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<InputSystem> _input;
    std::map<std::string, SceneBuilder> _sceneBuilders;
    std::unique_ptr<Scene> _scene;
    std::string _pendingScene;
    std::function<void()> _beforePendingScene;
    bool _inFrame = false;
    bool _switching = false; // inside SwitchScene: a teardown or a builder is running
    bool _quitRequested = false;
    bool _shutDown = false;
    bool _still = false;
    bool _keepStepping = false;
    Event<> _endOfFrame;
    Event<const WindowEvent&> _windowEvents;
    Event<> _quitting;
};

} // namespace octo
