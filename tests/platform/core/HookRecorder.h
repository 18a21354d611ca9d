#pragma once
// Shared fixture for the object-model tests: a headless engine with one empty
// scene, and a component that writes every hook it receives to a log so a
// test can compare the exact sequence.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"

namespace octo::testing {

using HookLog = std::vector<std::string>;

inline long CountOf(const HookLog& log, const std::string& line) {
    return std::count(log.begin(), log.end(), line);
}

inline std::unique_ptr<Engine> MakeHeadlessEngine(SceneBuilder build = [](Scene&) {}) {
    auto engine =
        std::make_unique<Engine>(EngineServices{CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1});
    engine->RegisterScene("t", std::move(build));
    engine->LoadScene("t");
    return engine;
}

// Logs "<label>:<Hook>" for every hook; optional actions run inside the hooks.
class Recorder : public Component {
public:
    using Action = std::function<void(Recorder&)>;
    Recorder(HookLog& log, std::string label, int startOrder = 0)
        : _log(&log), _label(std::move(label)), _startOrder(startOrder) {}

    int StartOrder() const override { return _startOrder; }
    const std::string& Label() const { return _label; }

    Action onStart, onUpdate, onLateUpdate, onEnable, onDisable, onDestroy, onQuit;

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Run("OnEnable", onEnable); }
    void Start() override { Run("Start", onStart); }
    void Update() override { Run("Update", onUpdate); }
    void LateUpdate() override { Run("LateUpdate", onLateUpdate); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }
    void OnApplicationQuit() override { Run("OnApplicationQuit", onQuit); }

private:
    void Log(const char* hook) { _log->push_back(_label + ":" + hook); }
    void Run(const char* hook, const Action& action) {
        Log(hook);
        if (action) action(*this);
    }
    HookLog* _log;
    std::string _label;
    int _startOrder;
};

// The log lines of one label, in order.
inline HookLog LinesOf(const HookLog& log, const std::string& label) {
    HookLog out;
    for (const auto& line : log)
        if (line.rfind(label + ":", 0) == 0) out.push_back(line.substr(label.size() + 1));
    return out;
}

} // namespace octo::testing
