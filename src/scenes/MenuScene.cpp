#include "scenes/MenuScene.h"

#include <string>

#include "game/level/Cities.h"
#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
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
    MakeText(canvas, "subtitle", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -230}, {1200, 60}},
             "Choose a city to build its subway", 36, theme::kInkSoft);

    Engine& engine = scene.GetEngine();
    const auto& cities = CityNames();
    for (size_t i = 0; i < cities.size(); ++i) {
        const std::string& city = cities[i];
        int column = static_cast<int>(i % 5);
        int row = static_cast<int>(i / 5);
        UiPlacement p{{0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {-620.0f + 310.0f * column, 10.0f - 150.0f * row},
                      {280, 110}};
        MakeButton(canvas, city, p, city, theme::kAccent, [&engine, city] {
            // A city chosen here always begins a new game.
            UserProgress::Current().Reset();
            engine.LoadScene(city);
        });
    }
}

} // namespace octo
