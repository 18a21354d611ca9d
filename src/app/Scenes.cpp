/*
 * Connects the application to its scenes in two independent steps. RegisterScenes gives the input
 * system its two pointer hooks and files a builder for the menu and for each city under the
 * scene's name. MakeScriptTargets returns lookups that find stations, line markers, links, trains
 * and interface elements for a script. They capture the engine by reference and ask for the active
 * scene on each call, so one set of targets serves across scene changes but must not outlive the
 * engine.
 */
#include "app/Scenes.h"

#include "app/Cities.h"
#include "city/GameController.h"
#include "game/progress/UserProgress.h"
#include "lines/Line.h"
#include "lines/builder/GrabPoints.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/UiRaycast.h"
#include "platform/render/UiRect.h"
#include "scenes/CityScene.h"
#include "scenes/MenuScene.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"

namespace octo {

void RegisterScenes(Engine& engine, UserProgress& progress, const AppOptions& options) {
    InputSystem& input = engine.Input();
    input.SetUiRaycaster([&engine](Scene& scene, Vec2 screen) {
        return RaycastUi(scene, screen, engine.GetDisplay().Size());
    });
    input.SetScreenToWorld([&engine](Scene& scene, Vec2 screen) {
        // Without a main camera the screen point passes through unchanged, in pixels.
        Camera* camera = Camera::Main(scene);
        return camera ? camera->ScreenToWorld(screen, engine.GetDisplay().Size()).XY() : screen;
    });

    // The builders hold copies of the key and the flag, so they do not depend on how long
    // `options` lives; `progress` is held by reference.
    const std::string key = options.adsAppKey;
    const bool quitButton = options.quitButton;
    engine.RegisterScene(std::string(kMenuScene), [&progress, key, quitButton](Scene& scene) {
        BuildMenuScene(scene, progress, key, quitButton);
    });
    for (const std::string& city : CityNames()) {
        std::string name(city);
        engine.RegisterScene(
            name, [&progress, name, key](Scene& scene) { BuildCityScene(scene, name, progress, key); });
    }
    if (options.newGame) progress.Reset();
}

ScriptTargets MakeScriptTargets(Engine& engine) {
    ScriptTargets targets;
    // With no scene or no main camera the world point comes back as it went in, since this lookup
    // has no way to report failure.
    targets.worldToScreen = [&engine](Vec2 world) {
        Scene* scene = engine.ActiveScene();
        Camera* camera = scene ? Camera::Main(*scene) : nullptr;
        return camera ? camera->WorldToScreen(Vec3{world}, engine.GetDisplay().Size()) : world;
    };
    targets.stationCentre = [&engine](int id) -> std::optional<Vec2> {
        Scene* scene = engine.ActiveScene();
        GameController* controller = scene ? scene->FindComponent<GameController>() : nullptr;
        if (!controller) return std::nullopt;
        for (Station* station : controller->Stations())
            if (station->StationId() == id) return station->GetObject().Position().XY();
        return std::nullopt;
    };
    // The marker, link and train lookups share this search. It gives the first line whose type
    // matches, or null in a scene without a game controller.
    auto findLine = [&engine](int type) -> const Line* {
        Scene* scene = engine.ActiveScene();
        GameController* controller = scene ? scene->FindComponent<GameController>() : nullptr;
        if (!controller) return nullptr;
        for (const Line* line : controller->Lines())
            if (line->LineType() == type) return line;
        return nullptr;
    };
    targets.marker = [&engine, findLine](int type, int end) -> std::optional<Vec2> {
        const Line* line = findLine(type);
        return line ? MarkerGrabPoint(engine.Physics(), *line, end) : std::nullopt;
    };
    targets.link = [&engine, findLine](int type, int index) -> std::optional<Vec2> {
        const Line* line = findLine(type);
        return line ? LinkGrabPoint(engine.Physics(), *line, index) : std::nullopt;
    };
    targets.train = [findLine](int type, int index) -> std::optional<Vec2> {
        const Line* line = findLine(type);
        // With two trains, index 1 finds the second and index 2 finds nothing.
        if (!line || index < 0 || static_cast<size_t>(index) >= line->Locomotives().size())
            return std::nullopt;
        return line->Locomotives()[static_cast<size_t>(index)]->GetObject().Position().XY();
    };
    // Of several elements with one name (a city's restart and menu buttons
    // and those of its game-over panel) the one drawn last, on top, that is shown.
    auto findShown = [&engine](const std::string& name, bool& known) -> UiRect* {
        // Null alone does not say why: `known` is true when the name exists but is hidden, false
        // when there is no such name or no scene.
        known = false;
        Scene* scene = engine.ActiveScene();
        if (!scene) return nullptr;
        UiRect* shown = nullptr;
        std::vector<UiRect*> rects;
        scene->Root().GetComponentsInChildren(rects, true);
        for (UiRect* rect : rects) {
            if (rect->GetObject().Name() != name) continue;
            known = true;
            // There is no break, so a later shown match replaces an earlier one, while a hidden
            // one leaves it in place.
            if (rect->GetObject().ActiveInHierarchy()) shown = rect;
        }
        return shown;
    };
    targets.uiElement = [&engine, findShown](const std::string& name) -> std::optional<Vec2> {
        bool known = false;
        UiRect* rect = findShown(name, known);
        if (!rect) return std::nullopt;
        return rect->ScreenRect(engine.GetDisplay().Size()).Center();
    };
    targets.uiHidden = [findShown](const std::string& name) {
        bool known = false;
        // The search must stand left of &&, since it fills `known` before that is read.
        return findShown(name, known) == nullptr && known;
    };
    return targets;
}

} // namespace octo
