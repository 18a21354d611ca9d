/*
 * Checks how CameraZoom widens a camera's view over time, with a headless engine stepped by hand.
 * ZoomWorld builds one scene holding a camera and its zoom, and each test then calls Zoom(), runs
 * frames and reads ViewSize(). Sizes depend only on the fixed frame length and the time scale, so
 * the expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/camera/CameraZoom.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

constexpr float kFrame = 0.125f; // binary exact

// A camera with its zoom; zoomDuration 2 and maxScale 10 as in the cities.
// Zoom() is first called before any frame, so its first step adds no time.
class ZoomWorld {
public:
    explicit ZoomWorld(float viewSize) : engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1}) {
        engine.RegisterScene("t", [](Scene&) {});
        engine.LoadScene("t");
        Object& obj = engine.ActiveScene()->CreateObject("Main Camera");
        Camera& camera = obj.AddComponent<Camera>();
        zoom = &obj.AddComponent<CameraZoom>();
        zoom->camera = &camera;
        zoom->zoomDuration = 2;
        zoom->maxScale = 10;
        zoom->SetViewSize(viewSize);
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count before the cast cuts the fraction: Run(1)
        // makes 8 steps, Run(0.5f) makes 4.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            engine.Step(kFrame);
    }

    Engine engine;
    CameraZoom* zoom = nullptr;
};

TEST(CameraZoomTest, OneZoomOutWidensByOneUnitOverItsDuration) {
    ZoomWorld w(5);
    w.zoom->Zoom();
    w.Run(1);
    EXPECT_FLOAT_EQ(w.zoom->ViewSize(), 5.5f) << "halfway after 1 s";
    w.Run(1);
    EXPECT_FLOAT_EQ(w.zoom->ViewSize(), 6.0f);
    w.Run(2);
    EXPECT_FLOAT_EQ(w.zoom->ViewSize(), 6.0f) << "exactly one unit, then it stops";
}

TEST(CameraZoomTest, CeilingIsTestedOnlyBeforeAZoomOutStarts) {
    struct Case {
        float from;
        float expected;
    };
    // With a ceiling of 10, sizes 10 and 12 start no zoom, while 9.5 starts one and finishes its
    // whole unit at 10.5.
    for (Case c : {Case{10, 10}, Case{12, 12}, Case{9.5f, 10.5f}}) {
        ZoomWorld w(c.from);
        w.zoom->Zoom();
        w.Run(3);
        EXPECT_FLOAT_EQ(w.zoom->ViewSize(), c.expected) << "from " << c.from;
    }
}

TEST(CameraZoomTest, ZoomRunsOnGameTime) {
    ZoomWorld w(5);
    w.engine.GetTime().SetScale(0);
    w.zoom->Zoom();
    w.Run(5);
    EXPECT_FLOAT_EQ(w.zoom->ViewSize(), 5.0f) << "paused";
    w.engine.GetTime().SetScale(2);
    // Half a second at scale 2 is one game second, half of the two-second zoom.
    w.Run(0.5f);
    EXPECT_FLOAT_EQ(w.zoom->ViewSize(), 5.5f) << "double speed";
}

TEST(CameraZoomTest, OverlappingZoomOutsEachMoveFromTheSizeTheyFound) {
    ZoomWorld w(5);
    w.zoom->Zoom();
    w.Run(1);
    w.zoom->Zoom(); // from 5.5
    w.Run(3);
    // The second zoom runs from 5.5 to 6.5. Had the two added up, the result would be 7.
    EXPECT_FLOAT_EQ(w.zoom->ViewSize(), 6.5f);
}

} // namespace
} // namespace octo
