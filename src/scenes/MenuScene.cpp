#include "scenes/MenuScene.h"

#include <string>

#include "game/level/Cities.h"
#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Display.h"
#include "scenes/Theme.h"
#include "scenes/UiBuilder.h"

namespace octo {

void BuildMenuScene(Scene& scene) {
    Object& cameraObject = scene.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(theme::kCameraSize);
    camera.SetBackgroundColor(theme::kPaper);

    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    MakeText(canvas, "title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -110}, {1200, 140}}, "Octoline", 120,
             theme::kInk, true);
    MakeText(canvas, "subtitle", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -255}, {1200, 60}},
             "Choose a city to build its subway", 36, theme::kInkSoft);

    Engine& engine = scene.GetEngine();
    // Five columns on a wide screen, two on a phone held upright.
    const Vec2 display = engine.GetDisplay().Size();
    const int columns = display.y > display.x ? 2 : 5;
    const auto& cities = CityNames();
    const int rows = (static_cast<int>(cities.size()) + columns - 1) / columns;
    const Vec2 cell{310, 150};
    for (size_t i = 0; i < cities.size(); ++i) {
        const std::string& city = cities[i];
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        UiPlacement p{{0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {cell.x * (column - (columns - 1) / 2.0f), -60 - cell.y * (row - (rows - 1) / 2.0f)},
                      {280, 110}};
        MakeButton(canvas, city, p, city, theme::kAccent, [&engine, city] {
            // A city chosen here always begins a new game.
            UserProgress::Current().Reset();
            engine.LoadScene(city);
        });
    }
}

} // namespace octo
