/*
 * Supplies a headless display, scenes with empty setup callbacks and a fixed camera, enough for
 * the application to start and play scripts.
 */
#include "app/IntegrationStubs.h"


#include "app/Cities.h"
#include "platform/core/Engine.h"

namespace octo {

std::unique_ptr<Display> CreateSdlDisplay(const DisplayConfig& config, std::string&) {
    return CreateHeadlessDisplay(config.width, config.height);
}

void RegisterScenes(Engine& engine, const AppOptions& options) {
    engine.RegisterScene(std::string(kMenuScene), [](Scene&) {});
    for (std::string_view city : kCityNames)
        engine.RegisterScene(std::string(city), [](Scene&) {});
    if (options.newGame) engine.Store().DeleteKey("UserProgress");
}

ScriptTargets MakeScriptTargets(Engine& engine) {
    ScriptTargets targets;
    // A camera centred on the origin showing 10 world units of height.
    targets.worldToScreen = [&engine](Vec2 world) {
        // Asked for at each call, so a resize is followed. At 800 by 600 a unit is 60 pixels, and
        // (1, 2) lands at (460, 180).
        Vec2 size = engine.GetDisplay().Size();
        float pixelsPerUnit = size.y / 10.0f;
        return Vec2{size.x / 2 + world.x * pixelsPerUnit, size.y / 2 - world.y * pixelsPerUnit};
    };
    return targets;
}

} // namespace octo
