#pragma once
// A city (Madrid unless told) headless with the interface hooked up as in the game: the pointer
// hits the interface first and the map through the camera, and gestures are
// fed frame by frame in screen pixels, so the panel, its counters and the
// drags from them are played exactly as a finger plays them.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "city/CityRun.h"
#include "lines/Line.h"
#include "lines/builder/GrabPoints.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Text.h"
#include "platform/render/UiRaycast.h"
#include "platform/render/UiRect.h"
#include "ui/LinesPanel.h"
#include "ui/UpgradeLabel.h"

namespace octo::testing {

class PanelRun : public CityRun {
public:
    explicit PanelRun(std::function<void(LevelProperties&)> tune = {}, Vec2 display = {1280, 720},
                      std::optional<std::string> storedProgress = std::nullopt, float pixelsPerPoint = 1,
                      const std::string& city = "Madrid")
        : CityRun(std::move(tune), std::move(storedProgress), 1, display, nullptr, {}, pixelsPerPoint, city) {
        InputSystem& input = engine.Input();
        input.SetUiRaycaster(
            [this](octo::Scene& scene, Vec2 screen) { return RaycastUi(scene, screen, Display()); });
        input.SetScreenToWorld([this](octo::Scene& scene, Vec2 screen) {
            Camera* camera = Camera::Main(scene);
            return camera ? camera->ScreenToWorld(screen, Display()).XY() : screen;
        });
        Start();
        panel = Scene().FindComponent<LinesPanel>();
    }

    octo::Scene& Scene() { return *engine.ActiveScene(); }
    Vec2 Display() { return engine.GetDisplay().Size(); }

    Vec2 ScreenOf(Vec2 world) { return Camera::Main(Scene())->WorldToScreen(Vec3{world}, Display()); }
    Vec2 StationScreen(size_t id) { return ScreenOf(controller->Stations().at(id)->Position().XY()); }
    Vec2 LinkScreen(int lineType, int index) {
        std::optional<Vec2> p = LinkGrabPoint(engine.Physics(), Line(lineType), index);
        EXPECT_TRUE(p) << "line " << lineType << " has no link " << index;
        return ScreenOf(p.value_or(Vec2{}));
    }
    Vec2 UiScreen(const std::string& name) {
        Object* obj = Scene().Find(name);
        EXPECT_TRUE(obj) << name;
        return obj ? obj->GetComponent<UiRect>()->ScreenRect(Display()).Center() : Vec2{};
    }
    octo::Line& Line(int type) { return *controller->Lines().at(static_cast<size_t>(type)); }
    Object& Find(const std::string& name) {
        Object* obj = Scene().Find(name);
        EXPECT_TRUE(obj) << name;
        return obj ? *obj : Scene().Root();
    }
    // The number a counter shows and whether its mask is up.
    std::string CounterText(const std::string& name) {
        return Find(name).GetComponent<UpgradeLabel>()->_countLabel->GetText();
    }
    bool CounterMasked(const std::string& name) {
        return Find(name).GetComponent<UpgradeLabel>()->_imageMask->ActiveSelf();
    }

    void Feed(PointerSample::Phase phase, Vec2 screen) {
        engine.Input().Feed({phase, screen});
        engine.Step(kFrame);
    }
    void Tap(Vec2 screen) {
        Feed(PointerSample::Phase::Down, screen);
        Feed(PointerSample::Phase::Up, screen);
    }
    // Presses at the first point, moves through the others in steps of at
    // most `step` pixels, one per frame, rests `holdFrames` frames and lifts
    // unless `lift` is false (then the finger stays down at the last point).
    void Drag(const std::vector<Vec2>& path, int holdFrames = 2, bool lift = true) {
        Feed(PointerSample::Phase::Down, path.front());
        for (size_t i = 1; i < path.size(); ++i)
            Move(path[i - 1], path[i]);
        for (int k = 0; k < holdFrames; ++k)
            engine.Step(kFrame);
        if (lift) Feed(PointerSample::Phase::Up, path.back());
    }
    // Moves a held finger from one point to another.
    void Move(Vec2 from, Vec2 to, float step = 12) {
        const int steps = std::max(1, static_cast<int>(std::ceil(Distance(from, to) / step)));
        for (int k = 1; k <= steps; ++k)
            Feed(PointerSample::Phase::Move, Lerp(from, to, static_cast<float>(k) / steps));
    }
    // Draws line `type` through the stations with the finger.
    void BuildLine(const std::vector<size_t>& stations) {
        std::vector<Vec2> path;
        for (size_t id : stations)
            path.push_back(StationScreen(id));
        Drag(path);
    }

    LinesPanel* panel = nullptr;
};

} // namespace octo::testing
