// A resting mouse rings the station under it, and the ring goes when the
// mouse moves on or presses.
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Image.h"
#include "scenes/HoverCues.h"
#include "stations/StationScene.h"

namespace octo {
namespace {

using testing::StationScene;

// Feeds mouse samples to a scene with one station and checks whether the station's outline object
// is active, which is how the ring shows. Each sample is followed by one frame, so the hover
// component can react before the check.
TEST(HoverCues, TheStationUnderARestingMouseIsRinged) {
    StationScene world;
    Station& station = world.AddStation();
    world.GetEngine().ActiveScene()->CreateObject("HoverCues").AddComponent<HoverCues>();
    auto pointer = [&](PointerSample::Phase phase, Vec2 p) {
        world.GetEngine().Input().Feed({phase, p});
        world.Run(StationScene::kFrame);
    };
    auto ringed = [&] { return station.Outline->GetObject().ActiveSelf(); };
    world.Run(StationScene::kFrame);
    ASSERT_FALSE(ringed());
    pointer(PointerSample::Phase::Move, {0, 0});
    EXPECT_TRUE(ringed());
    pointer(PointerSample::Phase::Move, {0, 3});
    EXPECT_FALSE(ringed()) << "off the station";
    // Returns to the station, slightly off its centre, so that the press below starts with the
    // ring showing and has something to clear.
    pointer(PointerSample::Phase::Move, {0.1f, 0});
    ASSERT_TRUE(ringed());
    pointer(PointerSample::Phase::Down, {0.1f, 0});
    EXPECT_FALSE(ringed()) << "a press hands over to the gesture";
    pointer(PointerSample::Phase::Up, {0.1f, 0});
}

} // namespace
} // namespace octo
