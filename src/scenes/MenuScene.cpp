#include "scenes/MenuScene.h"

#include <string>
#include <vector>

#include "game/level/Cities.h"
#include "game/progress/UserProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/LayoutOnResize.h"
#include "platform/render/UiRect.h"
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
    const auto& cities = CityNames();
    std::vector<UiRect*> buttons;
    for (const std::string& city : cities) {
        Button& button = MakeButton(canvas, city, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {280, 110}},
                                    city, theme::kAccent, [&engine, city] {
                                        // A city chosen here always begins a new game.
                                        UserProgress::Current().Reset();
                                        engine.LoadScene(city);
                                    });
        buttons.push_back(button.GetObject().GetComponent<UiRect>());
    }
    // Five columns on a wide screen, two on a phone held upright, chosen
    // again whenever the window changes shape.
    canvas.AddComponent<LayoutOnResize>([buttons](Vec2 display) {
        const int columns = display.y > display.x ? 2 : 5;
        const int count = static_cast<int>(buttons.size());
        const int rows = (count + columns - 1) / columns;
        const Vec2 cell{310, 150};
        for (int i = 0; i < count; ++i) {
            const int column = i % columns, row = i / columns;
            buttons[static_cast<size_t>(i)]->SetAnchoredPosition(
                {cell.x * (column - (columns - 1) / 2.0f), -60 - cell.y * (row - (rows - 1) / 2.0f)});
        }
    });
}

} // namespace octo
